/*
 * Plants faults in a throwaway copy of the shipped content and checks that the content checker
 * reports them. The fixture makes the copy, Plant rewrites one field of a JSON file in it, and
 * Check runs the command in process and hands back its status and error text. An untouched copy
 * must give status 0, a faulty one status 2. The table cases look for a single report line holding
 * all the expected parts, and the last tests cover the text table and two faults at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentCommand.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in a fresh folder, so that one fault can be planted per case.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "molar-content-check-XXXXXX").string();
        // mkdtemp writes over the X's in place, so it needs a mutable buffer, and _root can be set
        // only afterwards. A failed assertion here skips the test body, but TearDown still runs,
        // with an empty _root.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        fs::copy(MOLAR_CONTENT_DIR, content(), fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    fs::path content() const { return _root / "content"; }

    // Rewrites what the JSON pointer addresses and keeps the keys in file order. A last key that
    // is missing gets added, and an index past the end grows the array, so a mistyped pointer does
    // not fail here.
    void Plant(const std::string& file, const std::string& pointer, const nlohmann::json& value) {
        const fs::path path = content() / file;
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(path));
        // For /assets/2/teethIssues/0/id the parent is /assets/2/teethIssues/0 and the last part
        // is id, so the key itself goes instead of turning null. Erasing by key works on objects,
        // not on array elements.
        if (value.is_discarded()) {
            json[nlohmann::ordered_json::json_pointer(pointer).parent_pointer()].erase(
                nlohmann::ordered_json::json_pointer(pointer).back());
        } else {
            json[nlohmann::ordered_json::json_pointer(pointer)] = value;
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Check reads it.
        std::ofstream(path, std::ios::trunc) << json.dump(2);
    }

    int Check(std::string* errors) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunContentCommand({"check"}, content(), out, err);
        *errors = err.str();
        return status;
    }

private:
    fs::path _root;
};

// The baseline for the other cases: if the untouched copy failed, their status 2 would prove
// nothing about the planted fault.
TEST_F(ContentCheck, ShippedContentPasses) {
    std::string errors;
    EXPECT_EQ(Check(&errors), 0) << errors;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores; the file is relative to the content folder.
struct Fault {
    const char* name;
    const char* file;
    const char* pointer;
    nlohmann::json value;  // discarded: the field is removed
    // Every part must appear on one line of the report.
    std::vector<std::string> named;
};

// Must stay above the table, which copies it while it is being initialised; objects in one source
// file are initialised in order.
const nlohmann::json removed = nlohmann::json::value_t::discarded;

// Pointers count from zero while the stage number in a report counts from one: /assets/5 in
// waterSuction.json is expected as waterSuction/05 and as stage 6. Numeric faults sit just past a
// limit or far beyond it: a minimum of 3 against a maximum of 2, or a stress of 1e38, which a
// float can still hold.
const Fault faults[] = {
    {"UnknownClient", "stages/control.json", "/assets/2/client", "clients/nobody",
     {"content/stages/control.json", "control/02.client", "clients/nobody"}},
    {"UnknownIssueKind", "stages/control.json", "/assets/2/teethIssues/0/issue", "Cavity",
     {"content/stages/control.json", "control/02.teethIssues[0].issue", "Cavity"}},
    {"ToothNoTemplateHas", "stages/moreFail.json", "/assets/3/teethIssues/0/id", 19,
     {"content/stages/moreFail.json", "moreFail/03.teethIssues[0].id", "stages_moreFail, stage 4", "19"}},
    {"DisabledTooth", "stages/control.json", "/assets/2/teethIssues/0/id", 47,
     {"content/stages/control.json", "control/02.teethIssues[0].id", "gldDisabledTeeth"}},
    {"MissingToothId", "stages/control.json", "/assets/2/teethIssues/0/id", removed,
     {"content/stages/control.json", "control/02.teethIssues[0].id", "no tooth id"}},
    {"MinAboveMax", "stages/waterSuction.json", "/assets/5/topPlagueMin", 3,
     {"content/stages/waterSuction.json", "waterSuction/05.topPlagueMin", "topPlagueMax 2",
      "stages_waterSuction, stage 6"}},
    {"NegativeCount", "stages/control.json", "/assets/7/botDecayedMax", -1,
     {"content/stages/control.json", "control/07.botDecayedMax", "negative"}},
    {"EmptyStageList", "installers/StagesInstaller.json", "/assets/StagesInstaller/stages_arpu",
     nlohmann::json::array(), {"content/installers/StagesInstaller.json", "StagesInstaller.stages_arpu"}},
    {"HugeStageStress", "stages/control.json", "/assets/1/stress", 1e38,
     {"content/stages/control.json", "control/01.stress"}},
    {"StressLimitZero", "patient/StressConfig.json", "/assets/StressConfig/stressLimit", 0,
     {"content/patient/StressConfig.json", "StressConfig.stressLimit"}},
    {"NegativeCleanSpeed", "treatments/HoleConfig.json", "/assets/HoleConfig/cleanSpeed", -0.5,
     {"content/treatments/HoleConfig.json", "HoleConfig.cleanSpeed"}},
    {"ZeroPullingSpeed", "treatments/DeadToothConfig.json", "/assets/DeadToothConfig/pullingSpeed", 0,
     {"content/treatments/DeadToothConfig.json", "DeadToothConfig.pullingSpeed"}},
    {"AbsurdStageDistortion", "stages/control.json", "/assets/4/teethDistortion", 50,
     {"content/stages/control.json", "control/04.teethDistortion"}},
    {"AbsurdToothDistortion", "teeth/TeethConfig.json", "/assets/TeethConfig/maxDisplacementY", 3,
     {"content/teeth/TeethConfig.json", "TeethConfig.maxDisplacementY"}},
    {"FieldOfViewZero", "flow/CameraConfig.json", "/assets/CameraConfig/defaultFOV", 0,
     {"content/flow/CameraConfig.json", "CameraConfig.defaultFOV"}},
    {"EmptyIssuesOrder", "teeth/TeethConfig.json", "/assets/TeethConfig/issuesOrder", nlohmann::json::array(),
     {"content/teeth/TeethConfig.json", "TeethConfig.issuesOrder"}},
    {"UnknownPhysicsLayer", "physics/PhysicsSettings.json", "/assets/PhysicsSettings/ignoredPairs/2/b", "Spots",
     {"content/physics/PhysicsSettings.json", "PhysicsSettings.ignoredPairs[2].b", "Spots"}},
    {"NegativeIncome", "economy/GoldConfig.json", "/assets/GoldConfig/waterSuckedIncome", -5,
     {"content/economy/GoldConfig.json", "GoldConfig.waterSuckedIncome"}},
};

class PlantedFault : public ContentCheck, public ::testing::WithParamInterface<Fault> {};

TEST_P(PlantedFault, IsNamedWithItsFileAndField) {
    const Fault& fault = GetParam();
    Plant(fault.file, fault.pointer, fault.value);
    std::string errors;
    EXPECT_EQ(Check(&errors), 2);
    std::istringstream lines(errors);
    bool found = false;
    for (std::string line; std::getline(lines, line) && !found;) {
        // Parts match as plain substrings, so a short one such as 19 proves little alone; the
        // field path beside it pins the line.
        found = std::all_of(fault.named.begin(), fault.named.end(),
                            [&](const std::string& part) { return line.find(part) != std::string::npos; });
    }
    EXPECT_TRUE(found) << errors;
}

INSTANTIATE_TEST_SUITE_P(ContentCheck, PlantedFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentCheck, EmptyTextTableIsNamed) {
    std::ofstream(content() / "text" / "Texts.txt", std::ios::trunc) << "\n";
    std::string errors;
    EXPECT_EQ(Check(&errors), 2);
    EXPECT_NE(errors.find("content/text/Texts.txt"), std::string::npos) << errors;
}

// A designer who makes several mistakes sees all of them at once, one line each.
TEST_F(ContentCheck, EachFaultHasItsOwnLine) {
    Plant("stages/control.json", "/assets/3/topCariesMin", 2);
    Plant("stages/arpu.json", "/assets/1/botPlagueMin", -2);
    std::string errors;
    EXPECT_EQ(Check(&errors), 2);
    EXPECT_NE(errors.find("control/03.topCariesMin"), std::string::npos) << errors;
    EXPECT_NE(errors.find("arpu/01.botPlagueMin"), std::string::npos) << errors;
    // Counts line ends, so a summary line or a second complaint about either field would make it 3
    // and fail.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
}

}  // namespace
