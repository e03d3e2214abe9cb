// TSpinEdit: an edit field with up and down arrows for a whole number within
// MinValue..MaxValue. Its value is its text read as a whole number, or
// MinValue when the text is none; a value out of range is brought back when
// the focus leaves; the arrows and the Up and Down keys step it by Increment.
#pragma once

#include "vcl/controls.h"

namespace vcl {

class TSpinEdit : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TSpinEdit"; }

    int Value();
    void SetValue(int value);
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    std::string Text();
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    platform::LResult WndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
    platform::LResult NotifyReflect(const platform::NotifyHeader& header, platform::LParam lParam) override;
    bool OwnsWindow(platform::WindowHandle hwnd) const override;

private:
    void Step(int delta);

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    platform::WindowHandle upDown_ = 0;
};

}  // namespace vcl
