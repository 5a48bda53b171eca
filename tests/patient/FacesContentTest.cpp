/*
 * Loads the shipped face record and its installer from the content directory, runs the installer
 * on an empty container and checks the jaw limits that come out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "patient/FacesConfig.h"
#include "patient/FacesInstaller.h"
#include "platform/content/AssetDatabase.h"
#include "platform/di/Container.h"

namespace {

TEST(FacesContentTest, TheShippedInstallerBindsGentleJawLimits) {
    const std::filesystem::path root = MOLAR_CONTENT_DIR;
    AssetDatabase database;
    database.RegisterType<FacesConfig>("FacesConfig");
    database.RegisterType<FacesInstaller>("FacesInstaller");
    std::string error;
    ASSERT_TRUE(database.LoadFile(root / "patient" / "FacesConfig.json", root, &error)) << error;
    ASSERT_TRUE(database.LoadFile(root / "installers" / "FacesInstaller.json", root, &error)) << error;
    auto* installer = database.Find<FacesInstaller>("FacesInstaller");
    ASSERT_NE(installer, nullptr);
    Container container;
    installer->InstallBindings(container);
    const FacesConfig* config = container.Resolve<FacesConfig>();
    ASSERT_NE(config, nullptr);
    // Pointers are compared, so the container has to hand out the database's own record and not a
    // copy of it.
    EXPECT_EQ(config, database.Find<FacesConfig>("FacesConfig"));
    EXPECT_FLOAT_EQ(config->maxJawPositionChangeHorizontal, 4);
    EXPECT_FLOAT_EQ(config->maxJawPositionChangeVertical, 3);
}

// The default installer points to no record. It must leave the type unbound, so that HasBinding
// stays false and no null record is bound.
TEST(FacesContentTest, AnInstallerWithoutRecordBindsNothing) {
    FacesInstaller installer;
    Container container;
    installer.InstallBindings(container);
    EXPECT_FALSE(container.HasBinding<FacesConfig>());
}

}  // namespace
