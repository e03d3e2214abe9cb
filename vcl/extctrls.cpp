#include "vcl/extctrls.h"

#include "vcl/design_reader.h"

namespace vcl {

void TPanel::SetProperty(const std::string& name, const design::Value& v, design::Reader& reader) {
    if (name == "BevelWidth") bevelWidth_ = v.AsInteger();
    else TWinControl::SetProperty(name, v, reader);
}

void TGraphicControl::SetProperty(const std::string& name, const design::Value& v, design::Reader& reader) {
    if (name == "Cursor") cursor_ = v.AsIdentifier() == "crHandPoint" ? -21 : 0;
    else TControl::SetProperty(name, v, reader);
}

void TImage::SetProperty(const std::string& name, const design::Value& v, design::Reader& reader) {
    if (name == "Stretch") stretch_ = v.AsBoolean();
    else if (name == "Transparent") transparent_ = v.AsBoolean();
    else if (name == "AutoSize") autoSize_ = v.AsBoolean();
    else if (name == "Picture.Resource") picture_.LoadBitmapResource(v.AsString(), CurrentPlatform().resources);
    else TGraphicControl::SetProperty(name, v, reader);
}

TGraphicControl* GraphicControlAt(TWinControl& parent, int x, int y) {
    const auto& controls = parent.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (g && g->Visible() && x >= g->Left() && x < g->Left() + g->Width() && y >= g->Top() &&
            y < g->Top() + g->Height())
            return g;
    }
    return nullptr;
}

}  // namespace vcl
