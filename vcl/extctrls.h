// TPanel, a container window with a raised bevel; TGraphicControl, a control
// without a window of its own that its parent draws and passes clicks to;
// TLabel and TImage.
#pragma once

#include <string>

#include "vcl/controls.h"
#include "vcl/graphics.h"

namespace vcl {

class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TPanel"; }
    void SetProperty(const std::string& name, const design::Value& value, design::Reader& reader) override;
    int BevelWidth() const { return bevelWidth_; }

private:
    int bevelWidth_ = 1;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TGraphicControl"; }
    int Cursor() const { return cursor_; }
    void SetProperty(const std::string& name, const design::Value& value, design::Reader& reader) override;

private:
    int cursor_ = 0;  // crDefault
};

class TLabel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TLabel"; }
};

class TImage : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TImage"; }
    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    bool Transparent() const { return transparent_; }
    bool AutoSize() const { return autoSize_; }
    void SetProperty(const std::string& name, const design::Value& value, design::Reader& reader) override;

private:
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};

// The topmost visible control without a window under a point of `parent`'s
// client area; null when there is none.
TGraphicControl* GraphicControlAt(TWinControl& parent, int x, int y);

}  // namespace vcl
