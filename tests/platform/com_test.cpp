// What the program's start relies on in COM, on both backends: the window
// thread takes the apartment model the folder browser asks for, a second
// initialisation in that model is counted, one in the other model is refused
// and counts for nothing, and once each success is undone the thread may
// take either model again.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/test_host.h"

namespace {

TEST(Com, AThreadKeepsItsModelUntilEachInitialisationIsUndone) {
    std::unique_ptr<testing_support::TestHost> host = testing_support::TestHost::Make();
    platform::Shell& shell = host->platform().shell;
    const long first = shell.CoInitializeEx(platform::kCoinitApartmentThreaded);
    ASSERT_EQ(first, platform::kSOk) << "this test's thread starts without COM";
    EXPECT_EQ(shell.CoInitializeEx(platform::kCoinitApartmentThreaded), platform::kSFalse);
    EXPECT_EQ(shell.CoInitializeEx(platform::kCoinitMultithreaded), platform::kRpcEChangedMode);
    shell.CoUninitialize();
    EXPECT_EQ(shell.CoInitializeEx(platform::kCoinitMultithreaded), platform::kRpcEChangedMode)
        << "one initialisation is still to be undone";
    shell.CoUninitialize();
    EXPECT_EQ(shell.CoInitializeEx(platform::kCoinitMultithreaded), platform::kSOk);
    shell.CoUninitialize();
}

}  // namespace
