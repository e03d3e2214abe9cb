// The simulated msctls_updown32 class: a position within a range, shown as a
// number in its buddy window, moved by clicks on its arrows.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

class UpDown : public Control {
public:
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        switch (message) {
            case kWmCreate:
                if (wm.Style(self) & kUdsAutoBuddy) buddy_ = wm.PreviousSibling(self);
                return 0;
            case kUdmSetBuddy: {
                const WindowHandle previous = buddy_;
                buddy_ = static_cast<WindowHandle>(wParam);
                return static_cast<LResult>(previous);
            }
            case kUdmGetBuddy:
                return static_cast<LResult>(buddy_);
            case kUdmSetRange32:
                min_ = static_cast<int32_t>(wParam);
                max_ = static_cast<int32_t>(lParam);
                pos_ = Clamp(pos_);
                return 0;
            case kUdmGetRange32:
                if (wParam) *reinterpret_cast<int*>(wParam) = min_;
                if (lParam) *reinterpret_cast<int*>(lParam) = max_;
                return 0;
            case kUdmSetPos32: {
                const int32_t previous = pos_;
                pos_ = Clamp(static_cast<int32_t>(lParam));
                ShowInBuddy(wm, self);
                return previous;
            }
            case kUdmGetPos32: {
                const bool ok = ReadBuddy(wm, self);
                if (lParam) *reinterpret_cast<int*>(lParam) = ok ? 0 : 1;
                return pos_;
            }
            case kWmLButtonDown:
                return Arrow(wm, self, XFromLParam(lParam), YFromLParam(lParam));
            case kWmLButtonUp:
                if (!tracking_) return 0;
                tracking_ = false;
                if (WindowHandle parent = wm.GetParent(self)) {
                    wm.SendMessage(parent, (wm.Style(self) & kUdsHorz) ? kWmHScroll : kWmVScroll,
                                   MakeLong(kSbEndScroll, static_cast<uint32_t>(pos_)), static_cast<LParam>(self));
                }
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

private:
    int32_t Clamp(int32_t value) const { return std::max(std::min(min_, max_), std::min(std::max(min_, max_), value)); }

    bool InRange(int64_t value) const { return value >= std::min(min_, max_) && value <= std::max(min_, max_); }

    bool BuddyIsNumber(SimWindowManager& wm, WindowHandle self) const {
        return buddy_ && wm.IsWindow(buddy_) && (wm.Style(self) & kUdsSetBuddyInt);
    }

    // Thousands are grouped with the (English) locale's separator unless UDS_NOTHOUSANDS.
    void ShowInBuddy(SimWindowManager& wm, WindowHandle self) {
        if (!BuddyIsNumber(wm, self)) return;
        std::string digits = std::to_string(std::abs(static_cast<int64_t>(pos_)));
        if (!(wm.Style(self) & kUdsNoThousands)) {
            for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
        }
        wm.SetWindowText(buddy_, (pos_ < 0 ? "-" : "") + digits);
    }

    // The buddy's number becomes the position when it is one within the range.
    bool ReadBuddy(SimWindowManager& wm, WindowHandle self) {
        if (!BuddyIsNumber(wm, self)) return true;
        std::string text;
        for (char c : wm.GetWindowText(buddy_)) {
            if (c != ',') text += c;
        }
        if (text.empty() || text.size() > 11) return false;
        size_t at = text[0] == '-' ? 1 : 0;
        if (at == text.size()) return false;
        for (size_t i = at; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        }
        const int64_t value = std::strtoll(text.c_str(), nullptr, 10);
        if (!InRange(value)) return false;
        pos_ = static_cast<int32_t>(value);
        return true;
    }

    // The upper (or, with UDS_HORZ, right) half of the control is the "up" arrow.
    // The parent may veto or change the step in UDN_DELTAPOS.
    LResult Arrow(SimWindowManager& wm, WindowHandle self, int32_t x, int32_t y) {
        const uint32_t style = wm.Style(self);
        Rect client;
        wm.GetClientRect(self, client);
        const bool up = (style & kUdsHorz) ? x >= client.right / 2 : y < client.bottom / 2;
        ReadBuddy(wm, self);
        if (buddy_ && wm.GetClassName(buddy_).size() == 4 &&
            StartsWithIgnoringCase(wm.GetClassName(buddy_), kEditClass))
            wm.SetFocus(buddy_);
        tracking_ = true;
        const WindowHandle parent = wm.GetParent(self);
        NotifyUpDown change{};
        change.hdr.hwndFrom = self;
        change.hdr.idFrom = static_cast<uintptr_t>(wm.GetWindowLong(self, kGwlId));
        change.hdr.code = kUdnDeltaPos;
        change.pos = pos_;
        change.delta = (up ? 1 : -1) * (max_ < min_ ? -1 : 1);
        const bool vetoed =
            parent && wm.SendMessage(parent, kWmNotify, change.hdr.idFrom, reinterpret_cast<LParam>(&change)) != 0;
        if (!vetoed) {
            int64_t next = static_cast<int64_t>(pos_) + change.delta;
            if (!InRange(next)) {
                if (style & kUdsWrap) {
                    next = next < std::min(min_, max_) ? std::max(min_, max_) : std::min(min_, max_);
                } else {
                    next =
                        Clamp(static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, next))));
                }
            }
            if (next != pos_) {
                pos_ = static_cast<int32_t>(next);
                ShowInBuddy(wm, self);
            }
        }
        if (parent) {
            wm.SendMessage(parent, (style & kUdsHorz) ? kWmHScroll : kWmVScroll,
                           MakeLong(kSbThumbPosition, static_cast<uint32_t>(pos_)), static_cast<LParam>(self));
        }
        return 0;
    }

    // Windows' default range runs from 100 down to 0, so "up" lowers it.
    int32_t min_ = 100;
    int32_t max_ = 0;
    int32_t pos_ = 0;
    WindowHandle buddy_ = 0;
    bool tracking_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeUpDown() { return std::make_unique<UpDown>(); }

}  // namespace sim
