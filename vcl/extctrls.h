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
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    int BevelWidth() const { return bevelWidth_; }

protected:
    void MakeCreateParams(CreateParams& params) override;
    void Paint(platform::DeviceContext dc) override;

private:
    int bevelWidth_ = 1;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TGraphicControl"; }
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    // Draws the control on its parent's device context, in the parent's
    // client coordinates; the parent keeps it inside the control's bounds.
    virtual void Paint(platform::DeviceContext) {}

protected:
    // Has the parent's window repainted, this control with it.
    void Invalidate();
};

class TLabel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TLabel"; }
    // The label takes the size of its text (once its parent has a window).
    bool AutoSize() const { return autoSize_; }
    void SetCaption(const std::string& caption) override;
    void SetParent(TWinControl* parent) override;
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    void Paint(platform::DeviceContext dc) override;

protected:
    void ParentWindowCreated() override { AdjustBounds(); }

private:
    void AdjustBounds();
    void DrawCaption(platform::DeviceContext dc, platform::Rect rect, platform::ColorRef color);
    bool autoSize_ = true;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }
    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    bool Transparent() const { return transparent_; }
    bool AutoSize() const { return autoSize_; }
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    void Paint(platform::DeviceContext dc) override;

private:
    void PictureChanged();
    TPicture picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};

// The topmost visible control without a window under a point of `parent`'s
// client area; null when there is none.
TGraphicControl* GraphicControlAt(TWinControl& parent, int x, int y);

}  // namespace vcl
