#include "tray/registration.h"

#include "tray/PiconeBarreTache.h"
#include "vcl/design_reader.h"

namespace tray {

void RegisterTrayClasses() {
    vcl::design::Reader::RegisterClass("TPiconeBarreTache",
                                       [](vcl::TComponent* owner) { return new TPiconeBarreTache(owner); });
}

}  // namespace tray
