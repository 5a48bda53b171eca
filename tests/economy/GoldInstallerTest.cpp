/*
 * Checks the link from content files to the container: the shipped JSON is loaded, its installer
 * is run, and the bound gold record is compared with the loaded one. A second test covers an
 * installer with no record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/GoldConfig.h"
#include "economy/GoldInstaller.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "support/GameHarness.h"

namespace {

TEST(GoldInstallerTest, TheShippedInstallerBindsTheShippedRecordWithIncomesThatPay) {
    GameHarness harness;
    AssetDatabase database;
    database.RegisterType<GoldConfig>("GoldConfig");
    database.RegisterType<GoldInstaller>("GoldInstaller");
    const std::filesystem::path root = MOLAR_CONTENT_DIR;
    std::string error;
    ASSERT_TRUE(database.LoadFile(root / "economy" / "GoldConfig.json", root, &error)) << error;
    ASSERT_TRUE(database.LoadFile(root / "installers" / "GoldInstaller.json", root, &error)) << error;
    auto* installer = database.Find<GoldInstaller>("GoldInstaller");
    // Asserted rather than expected, because the pointer is used right after.
    ASSERT_NE(installer, nullptr);

    Container container;
    installer->InstallBindings(container);
    const GoldConfig* config = container.Resolve<GoldConfig>();
    // Compares addresses, so the container must hand out the very record the database loaded and
    // not a copy or a default.
    ASSERT_EQ(config, database.Find<GoldConfig>("GoldConfig"));
    // Zero would float a "$0" label and a negative amount is refused by the controller, so the
    // listed incomes must be above zero. Their exact values are left free to be retuned.
    for (int income : {config->plaqueRemovedIncome, config->cariesRemovedIncome, config->decayRemovedIncome,
                       config->decayReplacedIncome, config->bracesPlacedIncome, config->goldPaintedIncome,
                       config->toothEngravedIncome, config->toothSharpenedIncome}) {
        EXPECT_GT(income, 0);
    }
}

TEST(GoldInstallerTest, AnInstallerWithoutARecordBindsNothingAndSaysSo) {
    GameHarness harness;
    GoldInstaller installer;
    Container container;
    installer.InstallBindings(container);
    // The container stays empty instead of holding a null record, and the message names the
    // missing setting.
    EXPECT_EQ(container.size(), 0u);
    EXPECT_TRUE(harness.log().Contains("GoldInstaller: no GoldConfig set in config"));
}

}  // namespace
