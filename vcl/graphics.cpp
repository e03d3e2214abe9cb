// Loading and checking the picture kinds the preview knows.
#include "vcl/graphics.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "formats/byte_order.h"
#include "formats/ico_file.h"
#include "pictures/bmp_reader.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_pixels.h"
#include "vcl/controls.h"

namespace vcl {
namespace {

[[noreturn]] void InvalidIcon() { throw base::EInvalidGraphic("Image icône incorrecte"); }

std::unique_ptr<TGraphic> GraphicFor(std::string extension) {
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "bmp") return std::make_unique<TBitmap>();
    // "jpe": the short name of a ".jpeg" file, by which the picture list
    // holds one whose long name the ANSI calls can't carry.
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe") return std::make_unique<TJPEGImage>();
    if (extension == "ico") return std::make_unique<TIcon>();
    if (extension == "emf") return std::make_unique<TMetafile>(true);
    if (extension == "wmf") return std::make_unique<TMetafile>(false);
    return nullptr;
}

}  // namespace

// The pixels kept serve any drawing that a new decoding would give no more
// pixels for.
const pictures::DibPixels* TReducedGraphic::Pixels(int drawWidth, int drawHeight) {
    if (broken_) return nullptr;
    const pictures::PixelSize size = DecodedSize(drawWidth, drawHeight);
    if (pixels_ && size.width <= pixels_->width && size.height <= pixels_->height) return pixels_.get();
    pixels_.reset();  // the old pixels go before the new ones are made
    ++decodeCount_;
    try {
        pixels_ = Decode(drawWidth, drawHeight);
    } catch (...) {
        broken_ = true;
        throw;
    }
    return pixels_.get();
}

void TReducedGraphic::Loaded() {
    pixels_.reset();
    broken_ = false;
}

void TGraphic::LoadFromFile(const std::string& path, platform::Files& files) {
    LoadFromBytes(base::ReadWholeFile(path, files));
}

void TBitmap::LoadFromBytes(std::string bytes) {
    base::StringSource source(bytes);
    Load(source);
}

// The file is read as it is reduced and closed on the way out, whatever
// happens; ReadWholeFile's errors come from the same reads.
void TBitmap::LoadFromFile(const std::string& path, platform::Files& files) {
    base::FileSource source(path, files);
    Load(source);
}

// Every check is ReadBmpLayout's; the pixels are made before anything of
// the bitmap changes, and the old ones go only then.
void TBitmap::Load(base::ByteSource& source) {
    const pictures::BmpLayout layout = pictures::ReadBmpLayout(source);
    const pictures::PixelSize drawn =
        DrawSizeFor ? DrawSizeFor(layout.width, layout.height) : pictures::PixelSize{layout.width, layout.height};
    std::unique_ptr<pictures::DibPixels> pixels = pictures::BmpPixels(source, layout, drawn.width, drawn.height);
    layout_ = layout;
    width_ = layout.width;
    height_ = layout.height;
    bytes_.clear();
    pixels_ = std::move(pixels);
}

const pictures::DibPixels* TBitmap::Pixels(int, int) { return pixels_.get(); }

// Only the headers are parsed; an empty file passes, and fails when drawn.
void TJPEGImage::LoadFromBytes(std::string bytes) {
    if (!bytes.empty()) {
        pictures::JpegDecoder decoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        decoder.ReadHeader();
        width_ = static_cast<int>(decoder.Width());
        height_ = static_cast<int>(decoder.Height());
        grayscale_ = decoder.IsGrayscale();
    }
    bytes_ = std::move(bytes);
    Loaded();
}

pictures::PixelSize TJPEGImage::DecodedSize(int drawWidth, int drawHeight) const {
    return pictures::JpegPixelsSize(width_, height_, drawWidth, drawHeight);
}

std::unique_ptr<pictures::DibPixels> TJPEGImage::Decode(int drawWidth, int drawHeight) const {
    return pictures::JpegPixels(bytes_, drawWidth, drawHeight);
}

// One handle and whether the icons own it, with the icons it came from.
struct TIcon::Image {
    Image(platform::Icons& i, platform::IconHandle h, bool o) : icons(i), handle(h), owned(o) {}
    ~Image() {
        if (owned) icons.DestroyIcon(handle);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    platform::Icons& icons;
    const platform::IconHandle handle;
    const bool owned;
};

platform::IconHandle TIcon::Handle() const { return image_ ? image_->handle : 0; }

// The size reported is the directory's first entry's, as the file states it.
void TIcon::LoadFromBytes(std::string bytes) {
    const auto entries = formats::ReadIcoDirectory(bytes);
    if (!entries) InvalidIcon();
    platform::Icons& icons = CurrentPlatform().icons;
    const platform::IconHandle handle = icons.CreateIconFromIcoFile(bytes);
    if (!handle) InvalidIcon();
    const int width = entries->front().width, height = entries->front().height;
    TakeImage(std::make_shared<Image>(icons, handle, true), std::move(bytes), width, height);
}

void TIcon::Assign(const TIcon* source) {
    if (source == this) return;
    if (!source) {
        TakeImage(nullptr, std::string(), 0, 0);
        return;
    }
    TakeImage(source->image_, source->bytes_, source->width_, source->height_);
}

// Setting the handle the icon shows already changes nothing: a second
// owning record of one handle would destroy it twice.
void TIcon::SetHandle(platform::IconHandle handle, bool owned) {
    if (handle != 0 && handle == Handle()) return;
    std::shared_ptr<Image> image;
    if (handle) image = std::make_shared<Image>(CurrentPlatform().icons, handle, owned);
    TakeImage(std::move(image), std::string(), 0, 0);
}

void TIcon::TakeImage(std::shared_ptr<Image> image, std::string bytes, int width, int height) {
    image_ = std::move(image);
    bytes_ = std::move(bytes);
    width_ = width;
    height_ = height;
    if (OnChange) OnChange();
}

// An enhanced metafile starts with EMR_HEADER (type 1, " EMF" at 40); a
// Windows metafile with the placeable key 0x9AC6CDD7 or a METAHEADER.
void TMetafile::LoadFromBytes(std::string bytes) {
    bool valid;
    if (enhanced_) {
        valid =
            bytes.size() >= 88 && formats::ReadLe32(bytes, 0) == 1 && std::memcmp(bytes.data() + 40, " EMF", 4) == 0;
    } else {
        valid = (bytes.size() >= 22 && formats::ReadLe32(bytes, 0) == 0x9AC6CDD7u) ||
                (bytes.size() >= 18 && (formats::ReadLe16(bytes, 0) == 1 || formats::ReadLe16(bytes, 0) == 2) &&
                 formats::ReadLe16(bytes, 2) == 9);
    }
    if (!valid) throw base::EInvalidGraphic("Métafichier incorrect");
    bytes_ = std::move(bytes);
}

void TPicture::LoadBitmapResource(const std::string& name, platform::Resources& resources) {
    std::optional<std::string> bytes = resources.Load(name, platform::kRtRcData);
    if (!bytes) throw base::EResNotFound(name);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->DrawSizeFor = DrawSizeFor;
    bitmap->LoadFromBytes(std::move(*bytes));
    graphic_ = std::move(bitmap);
    Changed();
}

void TPicture::LoadFromFile(const std::string& path, platform::Files& files) {
    const std::string dotted = base::ExtractFileExt(path);
    const std::string extension = dotted.empty() ? dotted : dotted.substr(1);
    std::unique_ptr<TGraphic> graphic = GraphicFor(extension);
    if (!graphic)
        throw base::EInvalidGraphic(base::Format("Extension de fichier image inconnue (.%s)", extension.c_str()));
    graphic->DrawSizeFor = DrawSizeFor;
    graphic->LoadFromFile(path, files);
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Clear() {
    graphic_.reset();
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

}  // namespace vcl
