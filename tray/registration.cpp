// Lets a window's design name TPiconeBarreTache.
#include "tray/registration.h"

#include "tray/PiconeBarreTache.h"
#include "vcl/design_binder.h"

namespace tray {

void RegisterTrayClasses() {
    vcl::design::Binder::RegisterClass("TPiconeBarreTache",
                                       [](vcl::TComponent* owner) { return new TPiconeBarreTache(owner); });
}

}  // namespace tray
