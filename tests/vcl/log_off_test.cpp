// Log-off on either backend: the application agrees to end, and the end of
// the session stops its message loop with nothing saved on the way.
#include <gtest/gtest.h>

#include "tests/support/test_host.h"
#include "vcl/application.h"

namespace {

using namespace platform;
using testing_support::TestHost;

constexpr uint32_t kEndTheSession = kWmApp + 1;
constexpr uint32_t kStillRunning = kWmApp + 2;

// What the session's end does to a running program, from inside its loop:
// Windows sends both messages while the loop waits for one.
struct Session {
    WindowManager* wm = nullptr;
    WindowHandle application = 0;
    LResult queryAnswer = 0;
    bool loopWentOn = false;
};
Session* current = nullptr;

LResult SessionProc(WindowHandle h, uint32_t m, WParam w, LParam l) {
    WindowManager& wm = *current->wm;
    if (m == kEndTheSession) {
        current->queryAnswer = wm.SendMessage(current->application, kWmQueryEndSession, 0, 0);
        wm.SendMessage(current->application, kWmEndSession, 1, 0);
        return 0;
    }
    if (m == kStillRunning) {  // only reached when the loop didn't stop
        current->loopWentOn = true;
        wm.PostQuitMessage(0);
        return 0;
    }
    return wm.DefWindowProc(h, m, w, l);
}

TEST(LogOff, TheApplicationAgreesAndItsLoopEnds) {
    std::unique_ptr<TestHost> host = TestHost::Make();
    WindowManager& wm = host->platform().windowManager;
    vcl::TApplication application(host->platform());
    ASSERT_NE(application.Handle(), 0u) << testing_support::kNoWindowWithoutDisplay;
    Session state;
    state.wm = &wm;
    state.application = application.Handle();
    current = &state;
    WindowClass wc;
    wc.className = "VelmoraLogOffTest";
    wc.proc = SessionProc;
    wm.RegisterClass(wc);  // once a process on Windows; the class stays
    const WindowHandle session = wm.CreateWindowEx(0, "VelmoraLogOffTest", "", kWsOverlappedWindow, 0, 0, 10, 10, 0, 0);
    ASSERT_NE(session, 0u);
    ASSERT_TRUE(wm.PostMessage(session, kEndTheSession, 0, 0));
    ASSERT_TRUE(wm.PostMessage(session, kStillRunning, 0, 0));

    application.Run();

    EXPECT_NE(state.queryAnswer, 0) << "WM_QUERYENDSESSION answers TRUE";
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(state.loopWentOn) << "WM_ENDSESSION ends the loop after the message in hand";
    wm.DestroyWindow(session);
    Message m;
    while (wm.PeekMessage(m, 0, 0, 0, kPmRemove)) {}
    current = nullptr;
}

}  // namespace
