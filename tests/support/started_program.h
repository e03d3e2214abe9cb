// The program started on the simulated Windows as its entry starts it, up to
// its message loop: the fixture of the suites that drive the main window and
// the tray icon, with the test's hands and records on its machine. Each suite
// adds its own pictures, settings and read-back.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/machine.h"
#include "shell/Unit1.h"
#include "shell/program.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"

namespace testing_support {

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override { shell::RegisterClasses(); }

    // The application object and the program's windows, then what the
    // message loop does first: the main form shown unless it starts hidden.
    void StartProgram() {
        // As the program's entry has it for the folder browser.
        machine_.shell().CoInitializeEx(platform::kCoinitApartmentThreaded);
        application_ = std::make_unique<vcl::TApplication>(host_->platform());
        shell::CreateProgramWindows(*application_);
        form_ = shell::Form1;
        if (application_->ShowMainForm) form_->Show();
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::Machine& machine_ = *host_->machine();
    sim::SimWindowManager& windows_ = machine_.windowManager();
    hands::SimHands hands_{machine_};
    hands::SimUser& user_ = hands_.user();
    hands::SimMessageBoxes& boxes_ = hands_.messageBoxes();
    const hands::SimWindowReadBack& readBack_ = hands_.windowReadBack();
    hands::SimRecords& records_ = hands_.records();
    sim::SimShell& shell_ = machine_.shell();
    hands::SimPopupMenus& menus_ = hands_.popupMenus();
    hands::SimFolderBrowsers& browsers_ = hands_.folderBrowsers();
    std::unique_ptr<vcl::TApplication> application_;
    shell::TForm1* form_ = nullptr;
};

}  // namespace testing_support
