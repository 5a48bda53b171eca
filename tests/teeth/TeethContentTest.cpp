/*
 * Loads the shipped TeethConfig and TeethInstaller files into an asset database, lets the
 * installer fill a container, and checks that the config resolved from it has an issue order
 * beginning with None. Both types are registered before either file is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"
#include "teeth/TeethConfig.h"
#include "teeth/TeethInstaller.h"

namespace {

TEST(TeethContentTest, ShippedInstallerBindsConfigWhoseOrderStartsWithNone) {
    const std::filesystem::path root = MOLAR_CONTENT_DIR;
    AssetDatabase database;
    database.RegisterType<TeethConfig>("TeethConfig");
    database.RegisterType<TeethInstaller>("TeethInstaller");
    std::string error;
    ASSERT_TRUE(database.LoadFile(root / "teeth" / "TeethConfig.json", root, &error)) << error;
    ASSERT_TRUE(database.LoadFile(root / "installers" / "TeethInstaller.json", root, &error)) << error;

    auto* installer = database.Find<TeethInstaller>("TeethInstaller");
    ASSERT_NE(installer, nullptr);
    Container container;
    installer->InstallBindings(container);
    const TeethConfig* config = container.Resolve<TeethConfig>();
    ASSERT_NE(config, nullptr);
    // front() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(config->issuesOrder.empty());
    EXPECT_EQ(config->issuesOrder.front(), ToothIssueDefinition::None);
}

}  // namespace
