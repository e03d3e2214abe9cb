// A scan of folders on the test's machine, as the main window runs it: the
// folders in, the list of pictures found out.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lists.h"
#include "engine/scan.h"
#include "tests/support/test_host.h"

namespace testing_support {

class ScanFixture : public ::testing::Test {
protected:
    // The pictures a scan of `folders` lists, in their order.
    std::vector<std::string> Run(std::vector<std::string> folders) {
        engine::MemoryFolderList list(std::move(folders));
        engine::ScanFolders(list, pictures_, host_->files());
        return pictures_.paths();
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    engine::MemoryPictureList pictures_;
};

}  // namespace testing_support
