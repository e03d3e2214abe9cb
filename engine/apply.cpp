// Every wallpaper reaches the desktop through one staging file: a JPEG is
// converted into it, anything else is copied onto it byte for byte.
#include "engine/apply.h"

#include <vector>

#include "base/exceptions.h"
#include "engine/folder_path.h"
#include "engine/jpeg_to_bmp.h"
#include "engine/picture_name.h"
#include "engine/replacing_file.h"

namespace engine {
namespace {

// Copied through the same replacing step as a conversion, so that a copy that
// fails part-way (a full disk) leaves the old staging file whole: CopyFileA
// would remove the half-written file it leaves, and the desktop would find its
// wallpaper gone at the next log-on. A failed copy is reported rather than
// showing the old staging file again: the source when it can't be read, else
// the staging file.
constexpr uint32_t kCopyChunk = 1024 * 1024;

void CopyBitmap(const std::string& source, const std::string& staging, platform::Files& files) {
    std::unique_ptr<platform::File> in = files.OpenForReading(source);
    if (!in) throw base::EFOpenError(source);
    ReplacingFile out(files, staging);
    std::vector<char> chunk(kCopyChunk);
    for (uint64_t offset = 0;;) {
        uint32_t got = 0;
        if (!in->Read(chunk.data(), kCopyChunk, got)) throw base::EFOpenError(source);
        if (got == 0) break;
        if (!out.WriteAt(offset, chunk.data(), got)) throw base::EFCreateError(staging);
        offset += got;
    }
    in.reset();
    out.Commit();
}

}  // namespace

// Windows gives its directory in Unicode: cut down to the ANSI code page, a
// per-user one under a profile such as "C:\Users\Łukasz" would name no folder.
std::string StagingPath(platform::Files& files) {
    return UsableFolderPath(files.WindowsDirectory(), files) + "\\Wallpaper.bmp";
}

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
