// Pictures as the preview loads them: TPicture picks the kind of picture by
// the file's extension and keeps the last one that loaded. A bitmap is read
// whole and checked; a JPEG is read whole and only its headers are parsed (the
// rest is decoded when it is first drawn).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/resources.h"

namespace vcl {

class TGraphic {
public:
    virtual ~TGraphic() = default;
    // Takes the whole file; raises EInvalidGraphic (or a kind of it) when the
    // data isn't a picture of this kind.
    virtual void LoadFromBytes(std::string bytes) = 0;
    virtual const char* ClassName() const = 0;
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Bytes() const { return bytes_; }

protected:
    int width_ = 0;
    int height_ = 0;
    std::string bytes_;
};

class TBitmap : public TGraphic {
public:
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TBitmap"; }
    int BitCount() const { return bitCount_; }

private:
    int bitCount_ = 0;
};

class TJPEGImage : public TGraphic {
public:
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TJPEGImage"; }
    bool Grayscale() const { return grayscale_; }

private:
    bool grayscale_ = false;
};

class TIcon : public TGraphic {
public:
    void LoadFromBytes(std::string bytes) override;
    const char* ClassName() const override { return "TIcon"; }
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
    // By the extension without its dot, in lower case: "bmp", "jpg", "jpeg",
    // "ico", "emf", "wmf"; any other raises EInvalidGraphic "Extension de
    // fichier image inconnue (.%s)". The file opens for reading with others
    // allowed to read (EFOpenError otherwise). On any error the picture keeps
    // what it held.
    void LoadFromFile(const std::string& path, platform::Files& files);
    // A bitmap kept as RCDATA in the program (a BMP file's bytes). Raises
    // EResNotFound "Ressource %s introuvable" when the program has none.
    void LoadBitmapResource(const std::string& name, platform::Resources& resources);
    const TGraphic* Graphic() const { return graphic_.get(); }
    void Clear() { graphic_.reset(); }

private:
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl
