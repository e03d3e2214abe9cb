// Pictures as the preview loads them: TPicture picks the kind of picture by
// the file's extension and keeps the last one that loaded. A bitmap is read
// and decoded at load, a block at a time, reduced as it is read to the size
// it is drawn at, and keeps only those pixels; a JPEG is read whole and only
// its headers are parsed, and it is decoded when it is first drawn, reduced
// to the drawn size, and kept so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/file_utils.h"
#include "pictures/area_reduction.h"
#include "pictures/bmp_reader.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/icons.h"
#include "platform/resources.h"

namespace vcl {

class TGraphic {
public:
    virtual ~TGraphic() = default;
    // Takes the whole file; raises EInvalidGraphic (or a kind of it) when the
    // data isn't a picture of this kind.
    virtual void LoadFromBytes(std::string bytes) = 0;
    // The same from a file, opened for reading with others allowed to read:
    // EFOpenError when it can't be opened, and ReadWholeFile's errors.
    virtual void LoadFromFile(const std::string& path, platform::Files& files);
    virtual const char* ClassName() const = 0;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The file's bytes as loaded; a bitmap keeps none.
    const std::string& Bytes() const { return bytes_; }
    // The size a width x height picture will be drawn at, asked at load by
    // a graphic that keeps only what it draws (a bitmap). Unset, the
    // picture's own size.
    std::function<pictures::PixelSize(int width, int height)> DrawSizeFor;
    // The pixels to draw the picture drawWidth x drawHeight with (a JPEG
    // comes reduced to that size on each side where it is larger); null when
    // there is nothing to draw. Raises when the picture turns out to be broken.
    virtual const pictures::DibPixels* Pixels(int /*drawWidth*/, int /*drawHeight*/) { return nullptr; }

protected:
    int width_ = 0;
    int height_ = 0;
    std::string bytes_;
};

// A picture decoded for drawing reduced: it decodes at the first call, and
// again only to draw larger than the pixels kept allow. A file that fails to
// decode raises once, then has nothing to draw: a broken file makes one
// error, not one a repaint.
class TReducedGraphic : public TGraphic {
public:
    const pictures::DibPixels* Pixels(int drawWidth, int drawHeight) override;
    // How many times the file was decoded: what repaints cost.
    int DecodeCount() const { return decodeCount_; }

protected:
    // Forgets the pixels of the picture loaded before.
    void Loaded();

private:
    // The size Decode gives for that drawing, and the decoding itself.
    virtual pictures::PixelSize DecodedSize(int drawWidth, int drawHeight) const = 0;
    virtual std::unique_ptr<pictures::DibPixels> Decode(int drawWidth, int drawHeight) const = 0;

    std::unique_ptr<pictures::DibPixels> pixels_;
    bool broken_ = false;
    int decodeCount_ = 0;
};

// Decoded by BmpPixels at load, to the size DrawSizeFor gives (its own size
// unset): the pixels kept serve every drawing, at any size, and the file is
// closed once the load returns. A load that fails (the layout's checks, a
// read, EOutOfResources for pixels too large to hold) leaves the bitmap as
// it was.
class TBitmap : public TGraphic {
public:
    void LoadFromBytes(std::string bytes) override;
    void LoadFromFile(const std::string& path, platform::Files& files) override;
    const char* ClassName() const override { return "TBitmap"; }
    int BitCount() const { return layout_.bitCount; }
    const pictures::DibPixels* Pixels(int drawWidth, int drawHeight) override;

private:
    void Load(base::ByteSource& source);
    pictures::BmpLayout layout_;
    std::unique_ptr<pictures::DibPixels> pixels_;
};

// Drawn from JpegPixels.
class TJPEGImage : public TReducedGraphic {
public:
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TJPEGImage"; }
    bool Grayscale() const { return grayscale_; }

private:
    pictures::PixelSize DecodedSize(int drawWidth, int drawHeight) const override;
    std::unique_ptr<pictures::DibPixels> Decode(int drawWidth, int drawHeight) const override;
    bool grayscale_ = false;
};

// An icon's image is shared: Assign makes two icons show one image, and an
// image the icons own goes (DestroyIcon) with the last icon that holds it.
// A shared handle (the program's icon from its resources) is never destroyed.
// Images are made and destroyed through the current platform's icons.
class TIcon : public TGraphic {
public:
    // An .ico file's bytes: the image that suits the large icon size best.
    // Raises EInvalidGraphic "Image icône incorrecte" when they hold no usable
    // icon; the icon then keeps its image.
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TIcon"; }

    platform::IconHandle Handle() const;  // 0 when empty
    bool Empty() const { return Handle() == 0; }
    // Shows the source's image from now on; null empties the icon.
    void Assign(const TIcon* source);
    // Takes `handle` as the image; an owned one is destroyed once no icon
    // holds it any more. 0 empties the icon. Width and Height are then 0:
    // only an image loaded from bytes knows its size here.
    void SetHandle(platform::IconHandle handle, bool owned);
    // Called once the icon shows another image (or none).
    std::function<void()> OnChange;

private:
    struct Image;
    void TakeImage(std::shared_ptr<Image> image, std::string bytes, int width, int height);
    std::shared_ptr<Image> image_;
};

class TMetafile : public TGraphic {
public:
    explicit TMetafile(bool enhanced) : enhanced_(enhanced) {}
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TMetafile"; }

private:
    bool enhanced_;
};

class TPicture {
public:
    // By the extension without its dot, in lower case: "bmp", "jpg", "jpeg"
    // (and "jpe"), "ico", "emf", "wmf"; any other raises EInvalidGraphic "Extension de
    // fichier image inconnue (.%s)". The file opens for reading with others
    // allowed to read (EFOpenError otherwise). On any error the picture keeps
    // what it held.
    void LoadFromFile(const std::string& path, platform::Files& files);
    // A bitmap kept as RCDATA in the program (a BMP file's bytes). Raises
    // EResNotFound "Ressource %s introuvable" when the program has none.
    void LoadBitmapResource(const std::string& name, platform::Resources& resources);
    const TGraphic* Graphic() const { return graphic_.get(); }
    TGraphic* Graphic() { return graphic_.get(); }
    void Clear();
    // Given to each graphic loaded (TGraphic::DrawSizeFor).
    std::function<pictures::PixelSize(int width, int height)> DrawSizeFor;
    // Called once the picture holds another graphic (or none).
    std::function<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl
