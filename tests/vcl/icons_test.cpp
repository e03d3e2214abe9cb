// Icons and image lists on either backend: a TIcon's image shared between
// icons and destroyed once (the simulator counts the live icons; on Windows
// the handles must at least stay usable while shown), the load errors, the
// image list, and the notification area's answers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "tests/support/ico_file.h"
#include "tests/support/test_host.h"
#include "vcl/controls.h"
#include "vcl/current_platform.h"
#include "vcl/design_binder.h"
#include "vcl/graphics.h"
#include "vcl/imglist.h"
#include "vcl/registration.h"

#ifndef _WIN32
#include "platform/sim/machine.h"
#endif

namespace {

using namespace platform;
using testing_support::IcoFile;
using testing_support::TestHost;

// What the simulator counts; nothing on the real Windows, which doesn't tell.
// (A misuse of a handle fails the test as the simulator reports it.)
struct SimReadings {
    std::optional<size_t> liveIcons, liveImageLists;
};
using Source = std::pair<ImageListHandle, int>;

#ifdef _WIN32
SimReadings Read(TestHost&) { return {}; }
std::optional<Source> IconSource(TestHost&, IconHandle) { return std::nullopt; }
#else
SimReadings Read(TestHost& host) {
    const sim::SimIcons& icons = host.machine()->icons();
    return SimReadings{icons.LiveIcons(), icons.LiveImageLists()};
}
std::optional<Source> IconSource(TestHost& host, IconHandle icon) {
    auto source = host.machine()->icons().IconSource(icon);
    if (!source) return std::nullopt;
    return Source{source->list, source->index};
}
#endif

// A count `delta` above `count`; still nothing when nothing was counted.
std::optional<size_t> Plus(std::optional<size_t> count, size_t delta) {
    if (!count) return std::nullopt;
    return *count + delta;
}

class IconTest : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }
    WindowManager& windows() { return host_->platform().windowManager; }
    Shell& shell() { return host_->platform().shell; }
    Icons& icons() { return host_->platform().icons; }
    std::optional<size_t> LiveIcons() { return Read(*host_).liveIcons; }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    vcl::PlatformScope platform_{host_->platform()};
    std::string dir_ = host_->NewFolder("icons");
};

TEST_F(IconTest, AnIconFromAFileHasAnImageAndTheFileStatesItsSize) {
    vcl::TIcon icon;
    EXPECT_TRUE(icon.Empty());
    EXPECT_EQ(icon.Handle(), 0u);
    icon.LoadFromFile(Put("a.ico", IcoFile({16, 32, 48})), host_->files());
    EXPECT_FALSE(icon.Empty());
    EXPECT_NE(icon.Handle(), 0u);
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Height(), 16);
}

// Assign shares the image: the last icon to let go of it destroys it, once.
TEST_F(IconTest, SharedImagesGoWithTheLastIconHoldingThem) {
    const auto before = LiveIcons();
    {
        vcl::TIcon first;
        first.LoadFromFile(Put("a.ico", IcoFile({32})), host_->files());
        vcl::TIcon second;
        second.Assign(&first);
        EXPECT_EQ(second.Handle(), first.Handle());
        EXPECT_EQ(second.Width(), 32);
        const IconHandle shared = first.Handle();
        first.Assign(nullptr);
        EXPECT_TRUE(first.Empty());
        EXPECT_EQ(second.Handle(), shared);
        // Still a live image: Windows copies it.
        const IconHandle copy = icons().CopyIcon(shared);
        EXPECT_NE(copy, 0u);
        EXPECT_TRUE(icons().DestroyIcon(copy));

        first.LoadFromFile(Put("b.ico", IcoFile({32}, 0xFFFF0000)), host_->files());
        EXPECT_NE(first.Handle(), shared);
        second.Assign(&first);  // the first image has no holder left
        EXPECT_EQ(LiveIcons(), Plus(before, 1));
        second.Assign(&second);
        EXPECT_EQ(second.Handle(), first.Handle());
    }
    EXPECT_EQ(LiveIcons(), before);
}

// The program's icon from its resources is shared with the whole system:
// no icon may destroy it. One set as owned goes with the icon.
TEST_F(IconTest, OnlyOwnedHandlesAreDestroyed) {
    const IconHandle programIcon = host_->platform().resources.LoadIcon("MAINICON", 0);
    ASSERT_NE(programIcon, 0u);
    const auto before = LiveIcons();
    {
        vcl::TIcon icon;
        icon.SetHandle(programIcon, false);
        EXPECT_EQ(icon.Handle(), programIcon);
        vcl::TIcon other;
        other.Assign(&icon);
    }
    const IconHandle copy = icons().CopyIcon(programIcon);  // the program's icon is still there
    ASSERT_NE(copy, 0u);
    {
        vcl::TIcon icon;
        icon.SetHandle(copy, true);
        icon.SetHandle(copy, true);  // the handle it shows already: still one owner
        EXPECT_EQ(LiveIcons(), Plus(before, 1));
    }
    EXPECT_EQ(LiveIcons(), before);
}

// A failed load changes nothing: the icon keeps its image, and nobody hears of a change.
TEST_F(IconTest, AFailedLoadKeepsTheImage) {
    std::string outside = IcoFile({32});
    outside[6 + 12 + 3] = '\x7F';  // the image's offset, past the end
    std::string cursor = IcoFile({32});
    cursor[2] = 2;
    std::string noImage = IcoFile({32});
    noImage[6 + 16] = 'x';  // the image's header size
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // no file at all
        const char* message;
    } cases[] = {
        {"missing.ico", std::nullopt, "Impossible d'ouvrir le fichier %s"},
        {"text.ico", std::string("not an icon"), "Image icône incorrecte"},
        {"empty.ico", std::string(), "Image icône incorrecte"},
        {"none.ico", std::string("\0\0\1\0\0\0", 6), "Image icône incorrecte"},
        {"cursor.ico", cursor, "Image icône incorrecte"},
        {"outside.ico", outside, "Image icône incorrecte"},
        {"noimage.ico", noImage, "Image icône incorrecte"},
        {"bitmap.ico", testing_support::TestPicture("picture-24.bmp"), "Image icône incorrecte"},
    };
    vcl::TIcon icon;
    icon.LoadFromFile(Put("good.ico", IcoFile({32})), host_->files());
    const IconHandle good = icon.Handle();
    int changes = 0;
    icon.OnChange = [&changes] { ++changes; };
    const auto live = LiveIcons();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes ? Put(c.name, *c.bytes) : dir_ + "\\" + c.name;
        try {
            icon.LoadFromFile(path, host_->files());
            ADD_FAILURE() << "loaded";
        } catch (const base::EFOpenError& e) {
            EXPECT_FALSE(c.bytes);
            EXPECT_EQ(e.Message(), base::Format(c.message, path.c_str()));
        } catch (const base::EInvalidGraphic& e) {
            EXPECT_TRUE(c.bytes);
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(icon.Handle(), good);
        EXPECT_EQ(icon.Width(), 32);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(LiveIcons(), live);
}

TEST_F(IconTest, EveryNewImageIsAChange) {
    vcl::TIcon icon, other;
    other.LoadFromFile(Put("a.ico", IcoFile({16})), host_->files());
    int changes = 0;
    icon.OnChange = [&changes] { ++changes; };
    icon.LoadFromFile(Put("b.ico", IcoFile({32})), host_->files());
    icon.Assign(&other);
    icon.SetHandle(0, true);
    EXPECT_EQ(changes, 3);
}

class ImageListTest : public IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        red_.LoadFromFile(Put("red.ico", IcoFile({16}, 0xFFFF0000)), host_->files());
        green_.LoadFromFile(Put("green.ico", IcoFile({16, 32}, 0xFF00FF00)), host_->files());
    }
    std::optional<size_t> LiveImageLists() { return Read(*host_).liveImageLists; }

    vcl::TIcon red_, green_;
};

TEST_F(ImageListTest, IconsAreAddedInOrderToAListMadeWhenFirstNeeded) {
    const auto lists = LiveImageLists();
    {
        vcl::TImageList list(nullptr);
        EXPECT_EQ(list.Width(), 16);
        EXPECT_EQ(list.Height(), 16);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(LiveImageLists(), lists);
        EXPECT_EQ(list.AddIcon(red_), 0);
        EXPECT_EQ(list.AddIcon(green_), 1);
        EXPECT_EQ(list.AddIcon(red_), 2);
        EXPECT_EQ(list.AddIcon(vcl::TIcon()), -1);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_NE(list.Handle(), 0u);
        EXPECT_EQ(LiveImageLists(), Plus(lists, 1));
        list.SetWidth(32);  // images of the old size don't fit
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.AddIcon(green_), 0);
    }
    EXPECT_EQ(LiveImageLists(), lists);
}

TEST_F(ImageListTest, GetIconGivesAnImageOfItsOwnAndNothingOutsideTheList) {
    vcl::TImageList list(nullptr);
    list.AddIcon(red_);
    list.AddIcon(green_);
    const auto before = LiveIcons();
    {
        vcl::TIcon icon;
        list.GetIcon(1, icon);
        ASSERT_FALSE(icon.Empty());
        EXPECT_NE(icon.Handle(), green_.Handle());
        if (host_->machine()) {
            EXPECT_EQ(IconSource(*host_, icon.Handle()), Source(list.Handle(), 1));
        }
        const IconHandle got = icon.Handle();
        for (int outside : {-1, 2, 100}) {
            list.GetIcon(outside, icon);
            EXPECT_EQ(icon.Handle(), got) << outside;
        }
        list.GetIcon(0, icon);  // the first copy goes
        EXPECT_NE(icon.Handle(), got);
        EXPECT_EQ(LiveIcons(), Plus(before, 1));
    }
    EXPECT_EQ(LiveIcons(), before);
    vcl::TIcon fromEmpty;
    vcl::TImageList empty(nullptr);
    empty.GetIcon(0, fromEmpty);
    EXPECT_TRUE(fromEmpty.Empty());
}

class TIconForm : public vcl::TComponent, public vcl::design::Published {
public:
    TIconForm() : TComponent(nullptr) {}
    const char* ClassName() const override { return "TIconForm"; }
    bool SetField(const std::string& name, vcl::TComponent* c) override {
        if (name != "ImageList1") return false;
        imageList = dynamic_cast<vcl::TImageList*>(c);
        return true;
    }
    vcl::TNotifyEvent NotifyHandler(const std::string&) override { return {}; }
    vcl::TImageList* imageList = nullptr;
};

TEST_F(ImageListTest, ADesignSetsItsSize) {
    vcl::RegisterControlClasses();
    TIconForm form;
    vcl::design::Binder::Bind(form, form,
                              "object Form1: TIconForm\n"
                              "  object ImageList1: TImageList\n"
                              "    Width = 32\n"
                              "    Height = 24\n"
                              "  end\n"
                              "end\n");
    ASSERT_NE(form.imageList, nullptr);
    EXPECT_EQ(form.imageList->Width(), 32);
    EXPECT_EQ(form.imageList->Height(), 24);
}

// The notification area, on a hidden window of our own.
class NotificationArea : public IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        // Each simulated machine needs the class; Windows keeps the first one made.
        WindowClass wc;
        wc.className = "VelmoraNotifyTest";
        wc.proc = [](WindowHandle h, uint32_t m, WParam wp, LParam lp) {
            return vcl::CurrentPlatform().windowManager.DefWindowProc(h, m, wp, lp);
        };
        windows().RegisterClass(wc);
        hwnd_ = windows().CreateWindowEx(0, "VelmoraNotifyTest", "", kWsOverlapped, 0, 0, 10, 10, 0, 0);
        ASSERT_NE(hwnd_, 0u) << testing_support::kNoWindowWithoutDisplay;
        icon_.LoadFromFile(Put("a.ico", IcoFile({16, 32})), host_->files());
    }
    void TearDown() override {
        if (hwnd_) {
            shell().ShellNotifyIcon(kNimDelete, Data(7));
            windows().DestroyWindow(hwnd_);
        }
        IconTest::TearDown();
    }
    NotifyIconData Data(uint32_t id, uint32_t flags = 0, const char* tip = "") {
        NotifyIconData d;
        d.hWnd = hwnd_;
        d.uID = id;
        d.uFlags = flags;
        d.uCallbackMessage = kWmApp + 1;
        d.hIcon = icon_.Handle();
        std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
        return d;
    }

    WindowHandle hwnd_ = 0;
    vcl::TIcon icon_;
};

// Under Wine on a display without a system tray, the shell keeps the icons
// in its own tray window and answers as Windows does.
TEST_F(NotificationArea, AnIconIsAddedChangedAndRemovedOnce) {
    const struct {
        uint32_t message;
        uint32_t flags;
        bool succeeds;
    } steps[] = {
        {kNimModify, kNifTip, false},  // not there yet
        {kNimDelete, 0, false},
        {kNimAdd, kNifMessage | kNifIcon | kNifTip, true},
        {kNimAdd, kNifMessage | kNifIcon | kNifTip, false},  // there already
        {kNimModify, kNifTip, true},
        {kNimModify, kNifIcon, true},
        {kNimDelete, 0, true},
        {kNimDelete, 0, false},  // gone already
        {kNimModify, kNifTip, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "message " << s.message << " flags " << s.flags);
        EXPECT_EQ(shell().ShellNotifyIcon(s.message, Data(7, s.flags, "Velmora")), s.succeeds);
    }
}

// An icon is known by its window and its id together: another id, or the
// same id on another window, is another icon.
TEST_F(NotificationArea, IconsAreKnownByWindowAndId) {
    const WindowHandle other = windows().CreateWindowEx(0, "VelmoraNotifyTest", "", kWsOverlapped, 0, 0, 10, 10, 0, 0);
    ASSERT_NE(other, 0u);
    NotifyIconData onOther = Data(7, kNifMessage | kNifIcon | kNifTip, "Velmora");
    onOther.hWnd = other;
    const NotifyIconData eight = Data(8, kNifMessage | kNifIcon | kNifTip, "Velmora");
    ASSERT_TRUE(shell().ShellNotifyIcon(kNimAdd, Data(7, kNifMessage | kNifIcon | kNifTip, "Velmora")));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimAdd, eight));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimAdd, onOther));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimDelete, Data(7)));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimModify, Data(8, kNifTip, "Velmora 8"))) << "the other id stays";
    NotifyIconData tipOnOther = Data(7, kNifTip, "Velmora 7");
    tipOnOther.hWnd = other;
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimModify, tipOnOther)) << "the same id on the other window stays";
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimDelete, eight));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimDelete, onOther));
    EXPECT_FALSE(shell().ShellNotifyIcon(kNimDelete, onOther));
    windows().DestroyWindow(other);
}

TEST_F(NotificationArea, TheShellCopiesTheIconItIsGiven) {
    ASSERT_TRUE(shell().ShellNotifyIcon(kNimAdd, Data(7, kNifMessage | kNifIcon | kNifTip, "Velmora")));
    vcl::TIcon other;
    other.LoadFromFile(Put("b.ico", IcoFile({16}, 0xFFFF0000)), host_->files());
    NotifyIconData d = Data(7, kNifIcon);
    d.hIcon = other.Handle();
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimModify, d));
    other.Assign(nullptr);  // the shown image's icon goes
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimModify, Data(7, kNifTip, "Velmora 2")));
    EXPECT_TRUE(shell().ShellNotifyIcon(kNimDelete, Data(7)));
}

}  // namespace
