// Any bytes loaded as an icon file, as the notification-area component loads
// the file its IconeFileName names, on the simulated icons. Loading
// either refuses them as "Image icône incorrecte", the icon keeping the image
// it had, or shows a new image whose size is the directory's first entry's;
// the old image goes, and once the icons that hold an image are gone no icon
// handle is left alive and none was misused.
#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/ico_file.h"
#include "vcl/current_platform.h"
#include "vcl/graphics.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

uint32_t Le(const std::string& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

class Harness {
public:
    Harness() : icon_(testing_support::IcoFile({16, 32})) {}
    sim::SimIcons& icons() { return machine_.icons(); }
    // What the simulator reported as misused, a handle that isn't a live icon among them.
    const std::vector<std::string>& Misuses() const { return misuses_.Seen(); }
    // A good icon file: its first image is 16 x 16.
    const std::string& icon() const { return icon_; }

private:
    sim::Machine machine_;
    vcl::PlatformScope onTheMachine_{machine_.platform()};
    std::string icon_;
    sim::ExpectedMisuses misuses_;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

// Loads the input over an icon that shows a good image.
void LoadOverAnIcon(Harness& h, const uint8_t* data, size_t size) {
    sim::SimIcons& icons = h.icons();
    const size_t live = icons.LiveIcons();
    vcl::TIcon icon;
    icon.LoadFromBytes(h.icon());
    const platform::IconHandle old = icon.Handle();
    Check(old != 0 && icons.LiveIcons() == live + 1, "the good icon loads");
    int changes = 0;
    icon.OnChange = [&changes] { ++changes; };

    try {
        icon.LoadFromBytes(fuzzing::ExactBytes(data, size));
    } catch (const base::EInvalidGraphic& e) {
        Check(std::string(e.ClassName()) == "EInvalidGraphic" && e.Message() == "Image icône incorrecte",
              std::string("refused with ") + e.ClassName() + " \"" + e.Message() + "\"");
        Check(icon.Handle() == old && icon.Width() == 16 && icon.Height() == 16 && changes == 0,
              "a refused file leaves the icon's image");
        Check(icons.LiveIcons() == live + 1, "a refused file makes no icon");
        return;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + ": " + e.Message());
    }

    const std::string& file = icon.Bytes();
    Check(file.size() >= 22 && Le(file, 0, 2) == 0 && Le(file, 2, 2) == 1 && Le(file, 4, 2) >= 1 &&
              file.size() >= 6 + 16 * Le(file, 4, 2),
          "an icon directory with its entries");
    const int width = file[6] ? static_cast<uint8_t>(file[6]) : 256;
    const int height = file[7] ? static_cast<uint8_t>(file[7]) : 256;
    Check(icon.Width() == width && icon.Height() == height, "the size is the first entry's");
    Check(icon.Handle() != 0 && icon.Handle() != old && changes == 1, "the icon shows the new image");
    Check(icons.IconSize(icon.Handle()).has_value(), "the new image is a live icon");
    Check(icons.LiveIcons() == live + 1, "the old image went with the new one");

    // The image shared, as the component's own icon shares what it is given.
    vcl::TIcon shown;
    shown.Assign(&icon);
    Check(shown.Handle() == icon.Handle() && icons.LiveIcons() == live + 1, "a shared image is one icon");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = TheHarness();
    const size_t live = h.icons().LiveIcons();
    LoadOverAnIcon(h, data, size);
    Check(h.icons().LiveIcons() == live, "an icon handle outlived the icons");
    if (!h.Misuses().empty()) Broken(h.Misuses().front());
    return 0;
}
