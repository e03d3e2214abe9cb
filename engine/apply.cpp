// Every wallpaper reaches the desktop through one staging file: a JPEG is
// converted into it, anything else is copied onto it byte for byte.
#include "engine/apply.h"

#include "engine/jpeg_to_bmp.h"
#include "engine/picture_name.h"
#include "vcl/exceptions.h"

namespace engine {
namespace {

// A failed copy is reported rather than showing the old staging file again:
// the source when it can't be read, else the staging file.
void CopyBitmap(const std::string& source, const std::string& staging, platform::Files& files) {
    if (files.Copy(source, staging, false)) return;
    if (!files.OpenForReading(source)) throw vcl::EFOpenError(source);
    throw vcl::EFCreateError(staging);
}

}  // namespace

std::string StagingPath(platform::Files& files) { return files.WindowsDirectory() + "\\Wallpaper.bmp"; }

void ApplyToDesktop(const std::string& source, const WallpaperServices& services) {
    const std::string staging = StagingPath(services.files);
    if (IsJpegPath(source)) {
        ConvertJpegToBmp(source, staging, services.files, services.screenBitsPerPixel);
    } else {
        CopyBitmap(source, staging, services.files);
    }
    // Not SPIF_SENDWININICHANGE: other programs aren't told.
    services.desktop.SetWallpaper(staging, platform::kSpifUpdateIniFile);
}

}  // namespace engine
