// Saving and loading when the registry refuses: keys that can't be opened
// with full access, writes that fail. Every key is closed whatever happens.
#include <gtest/gtest.h>

#include "base/registry.h"
#include "engine/style.h"
#include "platform/sim/machine.h"
#include "settings/settings.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

// Each test saves a good state, sets a refusal on hive_ and then runs the call under test against
// the same registry through host_. The expected values tell which writes got through before the
// refusal took effect.
class SettingsFailures : public ::testing::Test {
protected:
    void Save(std::vector<std::string> folders, int minutes) {
        settings::SaveSettings(engine::MemoryFolderList(std::move(folders)), minutes, host_->registry());
    }
    void Load() {
        settings::LoadSettings(folders_, minutes_, host_->registry(), host_->files(),
                               [](const engine::EUnusableFolder& e) { ADD_FAILURE() << e.what(); });
    }

    // Opens without creating, so a check can't make the key it is looking for. The local TRegistry
    // ends with the call, which keeps it out of the handle count the tests take afterwards.
    std::string Liste() {
        base::TRegistry reg(host_->registry());
        reg.OpenKey(settings::kProgramKey, false);
        return reg.ReadString("liste");
    }
    int32_t Duree() {
        base::TRegistry reg(host_->registry());
        reg.OpenKey(settings::kProgramKey, false);
        return reg.ReadInteger("duree");
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    // Refers into the machine that host_ owns, so host_ has to be declared first and must not be
    // replaced during a test.
    sim::Hive& hive_ = host_->machine()->hive();
    engine::MemoryFolderList folders_;
    int minutes_ = 15;
};

TEST_F(SettingsFailures, AKeyThatRefusesFullAccessCountsAsAFirstRun) {
    Save({"C:\\saved"}, 30);
    hive_.DenyFullAccess("Software\\Velmora");
    Load();
    // The key still holds "C:\saved" and 30, so one empty entry and an unchanged 15 show that
    // neither value was read.
    EXPECT_EQ(folders_.entries(), (std::vector<std::string>{""}));
    EXPECT_EQ(minutes_, 15);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(SettingsFailures, ASaveThatCantOpenTheKeyFailsOnDureeAndWritesNothing) {
    Save({"C:\\old"}, 30);
    hive_.DenyFullAccess("Software\\Velmora");
    // The refused open raises nothing by itself; the error comes from the first write, and "duree"
    // is written before "liste".
    EXPECT_TRUE(testing_support::RaisesError<base::ERegistryException>(
        [&] { Save({"C:\\new"}, 45); }, "Echec à la définition des données pour 'duree'"));
    // Liste and Duree open the key through TRegistry as well, so the refusal has to be lifted
    // before they can read it.
    hive_.ClearFailures();
    EXPECT_EQ(Liste(), "C:\\old\r\n");
    EXPECT_EQ(Duree(), 30);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(SettingsFailures, ARefusedWriteOfDureeLeavesListeAsItWas) {
    Save({"C:\\old"}, 30);
    hive_.RefuseWrites("Software\\Velmora");
    // The throw at "duree" ends the save before "liste" is reached, which is why the old folders
    // survive.
    EXPECT_THROW(Save({"C:\\new"}, 45), base::ERegistryException);
    hive_.ClearFailures();
    EXPECT_EQ(Liste(), "C:\\old\r\n");
    EXPECT_EQ(Duree(), 30);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(SettingsFailures, WhenOnlyListeIsRefusedTheNewDureeIsAlreadyStored) {
    Save({"C:\\old"}, 30);
    hive_.RefuseWritesOf("Software\\Velmora", "liste");
    EXPECT_TRUE(testing_support::RaisesError<base::ERegistryException>(
        [&] { Save({"C:\\new"}, 45); }, "Echec à la définition des données pour 'liste'"));
    hive_.ClearFailures();
    EXPECT_EQ(Liste(), "C:\\old\r\n");
    // Nothing is rolled back: the stored settings now pair the new interval, 45, with the old
    // folder list.
    EXPECT_EQ(Duree(), 45);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(SettingsFailures, ARefusedStyleWriteKeepsWhatWasWrittenBefore) {
    {
        // The inner block ends this TRegistry before the refusal is set. The "2" stored here is
        // the value that has to survive.
        base::TRegistry reg(host_->registry());
        reg.OpenKey("\\Control Panel\\Desktop", true);
        reg.WriteString("WallpaperStyle", "2");
    }
    hive_.RefuseWritesOf("Control Panel\\Desktop", "WallpaperStyle");
    EXPECT_TRUE(testing_support::RaisesError<base::ERegistryException>(
        [&] { engine::ApplyDisplayStyle(0, host_->files(), host_->registry()); },
        "Echec à la définition des données pour 'WallpaperStyle'"));
    hive_.ClearFailures();
    base::TRegistry reg(host_->registry());
    reg.OpenKey("\\Control Panel\\Desktop", false);
    // The path is written before the style, so it stays stored although the call ended in an
    // error.
    EXPECT_EQ(reg.ReadString("Wallpaper"), "C:\\WINDOWS\\Wallpaper.bmp");
    EXPECT_EQ(reg.ReadString("WallpaperStyle"), "2");
    // Unlike the reader in Liste, this one is still in scope at the handle count, so its key is
    // closed by hand.
    reg.CloseKey();
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(SettingsFailures, ADesktopKeyThatRefusesFullAccessIsLeftAloneSilently) {
    {
        base::TRegistry reg(host_->registry());
        // Creates the key with no values, so the refusal meets an existing key and a "Wallpaper"
        // found later could only come from ApplyDisplayStyle.
        reg.OpenKey("\\Control Panel\\Desktop", true);
    }
    hive_.DenyFullAccess("Control Panel\\Desktop");
    // No expectation wraps this call: an exception escaping from it would fail the test, and that
    // is how the silence is checked.
    engine::ApplyDisplayStyle(2, host_->files(), host_->registry());
    hive_.ClearFailures();
    base::TRegistry reg(host_->registry());
    reg.OpenKey("\\Control Panel\\Desktop", false);
    EXPECT_FALSE(reg.ValueExists("Wallpaper"));
}

}  // namespace
