// The main window: the folders, the pictures and their hint, the preview, the rotation,
// the settings and the menu; each handler hands its work to the engine or the settings.
#include "shell/Unit1.h"

#include <functional>
#include <utility>

#include "base/exceptions.h"
#include "engine/apply.h"
#include "engine/jpeg_to_bmp.h"
#include "engine/rotation.h"
#include "engine/scan.h"
#include "engine/style.h"
#include "settings/settings.h"
#include "settings/startup.h"
#include "shell/Unit3.h"
#include "shell/control_lists.h"
#include "shell/designs.h"
#include "vcl/application.h"
#include "vcl/current_platform.h"
#include "vcl/dialogs.h"

namespace shell {

TForm1* Form1 = nullptr;

namespace {

// The screen's depth, read once when the main window is made at start-up:
// the conversion keeps using it when the display changes later.
int g_screenBitsPerPixel = 0;

// Puts a component read from the design into a field of its own type.
template <class T>
std::function<void(vcl::TComponent*)> Field(T*& field) {
    return [&field](vcl::TComponent* c) { field = dynamic_cast<T*>(c); };
}

engine::WallpaperServices Wallpaper() {
    return {vcl::CurrentPlatform().files, vcl::CurrentPlatform().desktop, g_screenBitsPerPixel};
}

}  // namespace

TForm1::TForm1(vcl::TComponent* owner) : TForm(owner) {
    g_screenBitsPerPixel = vcl::CurrentPlatform().desktop.ScreenBitsPerPixel();
    InitializeForm(*this, Design("Unit1.design"));
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

// --- start-up --------------------------------------------------------------------

void TForm1::FormCreate(vcl::TComponent*) {
    Lecture();
    settings::StartWithSystemStep(
        vcl::CurrentPlatform().registry, [this](bool exists) { CheckBox4->SetChecked(exists); },
        [this] {
            // Only the notification icon shows: the main window isn't shown
            // when the loop starts.
            vcl::Application()->Minimize();
            PiconeBarreTache1->SetApplicationCachee(true);
        });
    ComboBox1->SetItemIndex(0);
    cherche();
}

// --- the folders -------------------------------------------------------------------

void TForm1::Button1Click(vcl::TComponent*) {
    const std::optional<std::wstring> folder = vcl::SelectDirectory("choisir un repertoire");
    if (!folder) return;
    ComboBox1->Add(engine::UsableFolderPath(*folder, vcl::CurrentPlatform().files));
    ComboBox1->SetItemIndex(ComboBox1->Count() - 1);
    cherche();
}

void TForm1::Button3Click(vcl::TComponent*) {
    const int current = ComboBox1->ItemIndex();
    if (current != -1) ComboBox1->Delete(current);
    if (ComboBox1->Count() > 0)
        ComboBox1->SetItemIndex(0);
    else
        ComboBox1->Clear();
    Sauvegarde();
    cherche();
}

void TForm1::cherche() {
    const ComboBoxFolders folders(*ComboBox1);
    ListBoxPictures pictures(*ListBox1);
    engine::ScanFolders(folders, pictures, vcl::CurrentPlatform().files);
}

// --- the pictures ------------------------------------------------------------------

void TForm1::ListBox1Click(vcl::TComponent*) {
    const int current = ListBox1->ItemIndex();
    const std::string path = ListBox1->Item(current);
    try {
        Image2->Picture().LoadFromFile(path, vcl::CurrentPlatform().files);
    } catch (const base::EInvalidGraphic&) {
        // A file that isn't a picture: the caret steps back, silently.
        ListBox1->SetItemIndex(current - 1);
    }
}

namespace {

// LB_ITEMFROMPOINT has 16 bits for the item: past 65,536 pictures its low
// word is the item's number modulo 65,536, and a high word of 1 still means
// "below the last item". The item meant is then the one shown with that low
// word, counted from the first one shown.
int32_t ItemUnderPointer(vcl::TListBox& list, int x, int y) {
    const int32_t answer = list.ItemFromPoint(x, y);
    if (answer < 0 || list.Count() <= 0x10000) return answer;
    if (answer >> 16) return -1;
    const int top = list.TopIndex();
    return top + ((answer - top) & 0xFFFF);
}

}  // namespace

// The hint follows the item under the pointer. Below the last item there is
// none, and the hint stays as it was.
void TForm1::ListBox1MouseMove(vcl::TComponent*, vcl::TShiftState, int x, int y) {
    const int32_t item = ItemUnderPointer(*ListBox1, x, y);
    if (item < 0 || item >= ListBox1->Count()) return;
    ListBox1->SetHint(ListBox1->Item(item));
}

void TForm1::Image2Click(vcl::TComponent*) {
    const ListBoxPictures pictures(*ListBox1);
    engine::ApplyToDesktop(pictures.At(pictures.Current()), Wallpaper());
}

bool TForm1::ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile) {
    return engine::ConvertJpegToBmp(jpegFile, bmpFile, vcl::CurrentPlatform().files, g_screenBitsPerPixel);
}

// --- the rotation ------------------------------------------------------------------

void StartRotation(vcl::TTimer& timer, int minutes) {
    timer.SetInterval(static_cast<uint32_t>(minutes) * 60000u);
    timer.SetEnabled(true);
}

void TForm1::Button2Click(vcl::TComponent*) {
    Sauvegarde();
    StartRotation(*Timer1, SpinEdit1->Value());
    vcl::Application()->Minimize();
}

void TForm1::Timer1Timer(vcl::TComponent*) {
    ListBoxPictures pictures(*ListBox1);
    const engine::Rotation rotation{
        pictures, engine::ProgramRandom(),
        [this](const std::string& path) { Image2->Picture().LoadFromFile(path, vcl::CurrentPlatform().files); },
        [](const std::string& path) { engine::ApplyToDesktop(path, Wallpaper()); }};
    engine::Tick(rotation, CheckBox3->Checked());
}

void TForm1::Imageauhasard1Click(vcl::TComponent*) {
    ListBoxPictures pictures(*ListBox1);
    const engine::Rotation rotation{pictures, engine::ProgramRandom(), nullptr,
                                    [](const std::string& path) { engine::ApplyToDesktop(path, Wallpaper()); }};
    engine::ApplyRandomPicture(rotation);
}

// --- the settings ------------------------------------------------------------------

void TForm1::Lecture() {
    ComboBoxFolders folders(*ComboBox1);
    int minutes = SpinEdit1->Value();
    // A folder that no ANSI call reaches is told in the error box and the
    // start goes on without it: one folder renamed is no reason to start
    // without the others.
    const auto tell = [](const engine::EUnusableFolder& error) {
        if (vcl::Application()) vcl::Application()->ShowException(error);
    };
    settings::LoadSettings(folders, minutes, vcl::CurrentPlatform().registry, vcl::CurrentPlatform().files, tell);
    SpinEdit1->SetValue(minutes);
}

void TForm1::Sauvegarde() {
    const ComboBoxFolders folders(*ComboBox1);
    settings::SaveSettings(folders, SpinEdit1->Value(), vcl::CurrentPlatform().registry);
}

void TForm1::CheckBox4Click(vcl::TComponent*) {
    try {
        settings::SetStartWithSystem(CheckBox4->Checked(), vcl::CurrentPlatform().files,
                                     vcl::CurrentPlatform().registry);
    } catch (const settings::EUnstartableProgram&) {
        // The box shows whether the entry exists, and none was written.
        CheckBox4->SetChecked(false);
        throw;
    }
}

void TForm1::style(uint8_t kind) {
    engine::ApplyDisplayStyle(kind, vcl::CurrentPlatform().files, vcl::CurrentPlatform().registry);
}

void TForm1::RadioButton1Click(vcl::TComponent*) {
    style(0);
    RadioButton1->SetChecked(true);
    RadioButton3->SetChecked(false);
}

void TForm1::RadioButton3Click(vcl::TComponent*) {
    style(2);
    RadioButton3->SetChecked(true);
    RadioButton1->SetChecked(false);
}

// --- the menu ----------------------------------------------------------------------

void TForm1::APropos1Click(vcl::TComponent*) {
    if (Form3) Form3->Show();
}

void TForm1::Fermer1Click(vcl::TComponent*) { Close(); }

// --- the design's names ------------------------------------------------------------

bool TForm1::SetField(const std::string& name, vcl::TComponent* c) {
    const std::pair<const char*, std::function<void(vcl::TComponent*)>> fields[] = {
        {"Panel1", Field(Panel1)},
        {"Image1", Field(Image1)},
        {"Image2", Field(Image2)},
        {"Timer1", Field(Timer1)},
        {"Panel2", Field(Panel2)},
        {"Label1", Field(Label1)},
        {"Label2", Field(Label2)},
        {"Button1", Field(Button1)},
        {"ListBox1", Field(ListBox1)},
        {"CheckBox1", Field(CheckBox1)},
        {"CheckBox2", Field(CheckBox2)},
        {"ComboBox1", Field(ComboBox1)},
        {"Button3", Field(Button3)},
        {"Panel3", Field(Panel3)},
        {"Label3", Field(Label3)},
        {"SpinEdit1", Field(SpinEdit1)},
        {"CheckBox3", Field(CheckBox3)},
        {"Button2", Field(Button2)},
        {"PopupMenu1", Field(PopupMenu1)},
        {"CheckBox4", Field(CheckBox4)},
        {"PiconeBarreTache1", Field(PiconeBarreTache1)},
        {"Fermer1", Field(Fermer1)},
        {"Imageauhasard1", Field(Imageauhasard1)},
        {"APropos1", Field(APropos1)},
        {"CheckBox5", Field(CheckBox5)},
        {"RadioButton1", Field(RadioButton1)},
        {"RadioButton3", Field(RadioButton3)},
        {"Label4", Field(Label4)},
    };
    for (const auto& field : fields) {
        if (name == field.first) {
            field.second(c);
            return true;
        }
    }
    return false;
}

vcl::TNotifyEvent TForm1::NotifyHandler(const std::string& name) {
    using Handler = void (TForm1::*)(vcl::TComponent*);
    const struct {
        const char* name;
        Handler handler;
    } handlers[] = {
        {"Button1Click", &TForm1::Button1Click},
        {"FormCreate", &TForm1::FormCreate},
        {"ListBox1Click", &TForm1::ListBox1Click},
        {"Timer1Timer", &TForm1::Timer1Timer},
        {"Button2Click", &TForm1::Button2Click},
        {"Button3Click", &TForm1::Button3Click},
        {"CheckBox4Click", &TForm1::CheckBox4Click},
        {"Fermer1Click", &TForm1::Fermer1Click},
        {"Imageauhasard1Click", &TForm1::Imageauhasard1Click},
        {"APropos1Click", &TForm1::APropos1Click},
        {"Image2Click", &TForm1::Image2Click},
        {"RadioButton1Click", &TForm1::RadioButton1Click},
        {"RadioButton3Click", &TForm1::RadioButton3Click},
    };
    for (const auto& h : handlers) {
        if (name == h.name) return [this, handler = h.handler](vcl::TComponent* sender) { (this->*handler)(sender); };
    }
    return {};
}

vcl::TMouseMoveEvent TForm1::MouseMoveHandler(const std::string& name) {
    if (name == "ListBox1MouseMove")
        return [this](vcl::TComponent* s, vcl::TShiftState shift, int x, int y) { ListBox1MouseMove(s, shift, x, y); };
    return {};
}

}  // namespace shell
