// The simulator answers only what the program asks: a command, a flag or an
// argument it doesn't model is reported as a misuse, never answered as if it
// were modelled, in the shell and the menus as in the windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "tests/support/window_log.h"

namespace {

using namespace platform;

// Runs a table of closures, in order, against one simulated machine with one visible form. Small
// factory lambdas build most of the closures, and each closure turns the outcome of its call into
// a number, where 0 means refused or without visible effect. The loop gathers misuse reports
// afresh for each row, while an idle handler answers and counts a menu or folder browser that
// opens after all. Since the rows share the machine, an icon, menu, module or queued message left
// by one would carry over into the next.
class UnmodelledCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log_.RegisterClass(machine_.windowManager(), "VelmoraUnmodelledTest"));
        form_ = machine_.windowManager().CreateWindowEx(0, "VelmoraUnmodelledTest", "Velmora",
                                                        kWsOverlappedWindow | kWsVisible, 100, 100, 400, 300, 0, 0);
        ASSERT_NE(form_, 0u);
        // A menu or a folder browser that opens is answered, and counted.
        machine_.windowManager().SetIdleHandler([this] {
            if (machine_.menus().OpenPopupMenu()) {
                ++shown_;
                machine_.menus().PickFromOpenMenu(1);
            }
            if (machine_.shell().OpenFolderBrowser()) {
                ++shown_;
                machine_.shell().AnswerFolderBrowser(std::wstring(L"C:\\"));
            }
        });
    }
    // The handler captures this and touches shown_, which is destroyed before machine_ because it
    // is declared later. Clearing it here keeps the machine's teardown from running it on a dead
    // member.
    void TearDown() override { machine_.windowManager().SetIdleHandler(nullptr); }

    // The program's icon record: callback message, icon and tip.
    NotifyIconData IconData(uint32_t flags = kNifMessage | kNifTip) const {
        // cbSize and hIcon keep the defaults of NotifyIconData, so a row that wants another record
        // size has to set it afterwards, as larger does.
        NotifyIconData d;
        d.hWnd = form_;
        d.uID = 1;
        d.uFlags = flags;
        d.uCallbackMessage = kWmApp + 1;
        return d;
    }

    // The log goes after the machine's windows, which log as they go.
    testing_support::WindowLog log_;
    sim::Machine machine_;
    WindowHandle form_ = 0;
    // Counted up by the idle handler and not reset between rows, so one menu or browser that opens
    // fails its own row and the rows after it.
    int shown_ = 0;
};

// One row of the table: what labels a failure's trace, call is run with the fixture's machine and
// form, and reported is looked up as a substring of the misuse's text.
struct UnmodelledCall {
    const char* what;
    // Makes the call; its answer, which must be a failure's.
    std::function<intptr_t(sim::Machine&, WindowHandle form)> call;
    const char* reported;  // a part of the misuse's report
};

// Each row is one call the program never makes. The call fails (0 or false),
// leaves nothing behind, and is reported once.
TEST_F(UnmodelledCallsTest, EachIsAMisuseThatFails) {
    // The closure holds its own copies of the message and record, because it runs long after this
    // helper has returned. A change to an icon the area lacks fails anyway, so for the kNimModify
    // row it is the report that shows the flags were refused.
    const auto notify = [](uint32_t message, NotifyIconData d) {
        return
            [message, d](sim::Machine& m, WindowHandle) -> intptr_t { return m.shell().ShellNotifyIcon(message, d); };
    };
    NotifyIconData larger = IconData();
    larger.cbSize = 504;  // the record of a later shell
    // The menu is destroyed before returning, whatever AppendMenu answered, because the loop
    // expects no live menus after each row.
    const auto append = [](uint32_t flags) {
        return [flags](sim::Machine& m, WindowHandle) -> intptr_t {
            const MenuHandle menu = m.menus().CreatePopupMenu();
            const bool added = m.menus().AppendMenu(menu, flags, 1, "Entry");
            m.menus().DestroyMenu(menu);
            return added;
        };
    };
    // The entry is appended with plain kMfString so that the one misuse reported comes from the
    // tracking flags. If the menu did open, the idle handler would count it in shown_.
    const auto track = [](uint32_t flags) {
        return [flags](sim::Machine& m, WindowHandle form) -> intptr_t {
            const MenuHandle menu = m.menus().CreatePopupMenu();
            m.menus().AppendMenu(menu, kMfString, 1, "Entry");
            const int picked = m.menus().TrackPopupMenu(menu, flags, 10, 10, form);
            m.menus().DestroyMenu(menu);
            return picked;
        };
    };
    // The answer is the edit field's own reply to the message. The field is left as a child of the
    // form, so each edit row adds another one with id 7.
    const auto edit = [](uint32_t message, WParam wParam, LParam lParam) {
        return [=](sim::Machine& m, WindowHandle form) -> intptr_t {
            const WindowHandle field = m.windowManager().CreateWindowEx(
                0, kEditClass, "Cinq heures", kWsChild | kWsVisible | kEsAutoHScroll, 10, 10, 60, 20, form, 7);
            return m.windowManager().SendMessage(field, message, wParam, lParam);
        };
    };
    const auto load = [](const char* module) {
        return [module](sim::Machine& m, WindowHandle) -> intptr_t {
            return static_cast<intptr_t>(m.shell().LoadLibrary(module));
        };
    };
    // The answer is whether the form ended up minimised, not what ShowWindow returned. A command
    // that doesn't minimise gives 0 either way, so there the report count decides.
    const auto show = [](int command) {
        return [command](sim::Machine& m, WindowHandle form) -> intptr_t {
            m.windowManager().ShowWindow(form, command);
            return m.windowManager().IsIconic(form);
        };
    };
    const auto peek = [](uint32_t flags) {
        return [flags](sim::Machine& m, WindowHandle form) -> intptr_t {
            // Something must be waiting in the queue, or a false from PeekMessage could just mean
            // that it was empty.
            m.windowManager().PostMessage(form, kWmApp + 2, 0, 0);
            Message message;
            const bool got = m.windowManager().PeekMessage(message, 0, 0, 0, flags);
            // Takes out the posted message, which a refused peek leaves queued, so that the next
            // row starts with an empty queue. It comes after got is stored, so it can't alter the
            // answer.
            while (m.windowManager().PeekMessage(message, 0, 0, 0, kPmRemove)) {}
            return got;
        };
    };
    // has_value makes a cancelled or refused browse 0 and a chosen folder 1; had the browser
    // opened, the idle handler would have answered it with a folder.
    const auto browse = [](uint32_t flags) {
        return [flags](sim::Machine& m, WindowHandle form) -> intptr_t {
            return m.shell().BrowseForFolder(form, "Dossier", flags).has_value();
        };
    };
    // A command the taskbar's menu or the title bar has, which the program never takes on.
    const auto command = [](uint32_t sc) {
        return [sc](sim::Machine& m, WindowHandle form) -> intptr_t {
            m.windowManager().SendMessage(form, kWmSysCommand, sc, 0);
            // Adds 1 if the form was minimised and 1 if it was closed, so 0 means it is neither. A
            // maximise or a move wouldn't show here, only in the report.
            return m.windowManager().IsIconic(form) + !m.windowManager().IsWindow(form);
        };
    };
    const auto com = [](uint32_t coInit) {
        return [coInit](sim::Machine& m, WindowHandle) -> intptr_t {
            m.shell().CoInitializeEx(coInit);
            // Answers with the count of initialisations still in force, so a refused
            // CoInitializeEx must not have raised it.
            return m.shell().ComInitialisations();
        };
    };
    // Needs the count to be 0 beforehand, which holds because the com row ahead of it must leave
    // none behind.
    const auto uninitialise = [](sim::Machine& m, WindowHandle) -> intptr_t {
        m.shell().CoUninitialize();
        return m.shell().ComInitialisations();
    };
    // Targets for the EM_GETSEL row, which stores their addresses as integers; they must outlive
    // the loop that runs the table.
    uint32_t start = 0, end = 0;
    // The reports give combined flags in decimal: kTpmRightButton 2, kTpmNoNotify 128 and
    // kTpmReturnCmd 256 make 386. System commands are given in hexadecimal.
    const UnmodelledCall calls[] = {
        {"NIM_SETFOCUS", notify(3, IconData()), "Shell_NotifyIconA with message 3"},
        {"NIM_SETVERSION", notify(4, IconData()), "Shell_NotifyIconA with message 4"},
        {"no such message", notify(7, IconData()), "Shell_NotifyIconA with message 7"},
        {"NIF_STATE", notify(kNimAdd, IconData(kNifMessage | 0x08)), "Shell_NotifyIconA with flags 9"},
        {"NIF_INFO", notify(kNimAdd, IconData(0x10)), "Shell_NotifyIconA with flags 16"},
        {"NIF_GUID on a change", notify(kNimModify, IconData(kNifTip | 0x20)), "Shell_NotifyIconA with flags 36"},
        {"a larger record", notify(kNimAdd, larger), "a record of 504 bytes"},
        {"MF_DISABLED", append(kMfDisabled), "AppendMenuA with flags 2"},
        {"MF_CHECKED", append(kMfChecked), "AppendMenuA with flags 8"},
        {"MF_SEPARATOR", append(kMfSeparator), "AppendMenuA with flags 2048"},
        {"MF_POPUP", append(0x0010), "AppendMenuA with flags 16"},
        {"MF_GRAYED with MF_CHECKED", append(kMfGrayed | kMfChecked), "AppendMenuA with flags 9"},
        {"TrackPopupMenu without TPM_RETURNCMD", track(kTpmLeftAlign | kTpmRightButton), "TrackPopupMenu with flags 2"},
        {"TPM_NONOTIFY", track(kTpmRightButton | kTpmReturnCmd | kTpmNoNotify), "TrackPopupMenu with flags 386"},
        {"TPM_CENTERALIGN", track(kTpmReturnCmd | 0x0004), "TrackPopupMenu with flags 260"},
        {"a module but user32", load("kernel32.dll"), "LoadLibraryA of kernel32.dll"},
        {"a module that isn't there", load("nowhere.dll"), "LoadLibraryA of nowhere.dll"},
        {"PM_NOREMOVE", peek(kPmNoRemove), "PeekMessageA with flags 0"},
        {"PM_REMOVE with PM_NOYIELD", peek(kPmRemove | 0x0002), "PeekMessageA with flags 3"},
        {"BIF_NEWDIALOGSTYLE", browse(kBifReturnOnlyFsDirs | kBifNewDialogStyle), "SHBrowseForFolderA with flags 65"},
        {"BIF_EDITBOX", browse(kBifReturnOnlyFsDirs | kBifEditBox), "SHBrowseForFolderA with flags 17"},
        {"a folder browser for any item", browse(0), "SHBrowseForFolderA with flags 0"},
        {"COINIT_DISABLE_OLE1DDE", com(kCoinitApartmentThreaded | 0x4), "CoInitializeEx with flags 6"},
        {"CoUninitialize with nothing to undo", uninitialise, "CoUninitialize on a thread without COM initialised"},
        {"SW_SHOWMINIMIZED", show(kSwShowMinimized), "ShowWindow with command 2"},
        {"SW_SHOWNOACTIVATE", show(kSwShowNoActivate), "ShowWindow with command 4"},
        {"SC_MAXIMIZE", command(kScMaximize), "WM_SYSCOMMAND 0xF030"},
        {"SC_MOVE", command(0xF010), "WM_SYSCOMMAND 0xF010"},
        {"SC_KEYMENU", command(0xF100), "WM_SYSCOMMAND 0xF100"},
        {"EM_GETSEL with outputs", edit(kEmGetSel, reinterpret_cast<WParam>(&start), reinterpret_cast<LParam>(&end)),
         "EM_GETSEL with outputs"},
        {"EM_SETSEL with a start of -1", edit(kEmSetSel, static_cast<WParam>(-1), 0), "EM_SETSEL with a start of -1"},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, so the count of one below covers this row's call alone.
        sim::ExpectedMisuses reported;
        EXPECT_EQ(c.call(machine_, form_), 0);
        EXPECT_EQ(reported.Seen().size(), 1u);
        // The size check above doesn't stop the test, so reading the first report needs this guard
        // when there is none.
        if (!reported.Seen().empty()) {
            EXPECT_NE(reported.Seen()[0].find(c.reported), std::string::npos) << reported.Seen()[0];
        }
        EXPECT_TRUE(machine_.shell().NotifyIcons().empty());
        EXPECT_EQ(shown_, 0) << "no menu or folder browser shown";
        EXPECT_EQ(machine_.menus().LiveMenus(), 0u);
        EXPECT_EQ(machine_.shell().LoadedModules(), 0);
    }
}

}  // namespace
