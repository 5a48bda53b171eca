/*
 * Writes small content folders to disk, loads them into an AssetDatabase and checks the assets,
 * the references between them and the exact error texts. The structs below stand for game data:
 * their field lists tell the loader which JSON keys to read, and pointers to assets are written in
 * JSON as names. The fixture registers those types, gives each test a temporary folder and offers
 * Load, which writes the files and reads them in one go. Loads add to the same database until
 * Clear is called, and the tests use this both to refer back to earlier assets and to show that a
 * failed load changes nothing.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/AssetDatabase.h"

// JSON spells these values by name. The error for a bad value lists them in the order given to the
// macro.
enum class Issue { None, Plaque, Caries };
MOLAR_ENUM_NAMES(Issue, None, Plaque, Caries)

struct Feature {
    std::string FeatureId;
    // A feature counts as enabled unless its JSON says otherwise, since a key that is left out
    // keeps the member's initial value.
    bool IsEnabled = true;
    MOLAR_FIELDS(Feature, FeatureId, IsEnabled)
};

// Deriving from Asset is what gives a record its name and source file. Feature has neither,
// because it exists only inside a list.
struct FeatureList : Asset {
    std::vector<Feature> featuresList;
    MOLAR_FIELDS(FeatureList, featuresList)
};

// A plain nested record, used to check that values and error paths reach into arrays, as in
// teethIssues[1].issue.
struct ToothIssue {
    int id = 0;
    Issue issue = Issue::None;
    std::string args;
    MOLAR_FIELDS(ToothIssue, id, issue, args)
};

// Covers a float, an integer with a default other than zero, a list of records and a reference.
// The order of the field list shows up in the unknown-field message, so changing it changes an
// expected text.
struct Stage : Asset {
    float stress = 0.0f;
    int topPlagueMin = 1;
    std::vector<ToothIssue> teethIssues;
    // Filled in from an asset name, and null when the JSON says null or leaves the key out.
    FeatureList* features = nullptr;
    MOLAR_FIELDS(Stage, stress, topPlagueMin, teethIssues, features)
};

// Refers to other assets both singly and as a list. The list may also hold a wildcard that stands
// for several stages.
struct Installer : Asset {
    FeatureList* featuresConfig = nullptr;
    std::vector<Stage*> stages;
    MOLAR_FIELDS(Installer, featuresConfig, stages)
};

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "molar-assets-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so it needs a writable string,
        // and the path is only valid for _temp after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _temp = pattern;
        // The names given here are the values accepted for "type" in a file. The unknown-type
        // message lists them alphabetically and not in this order.
        _database.RegisterType<FeatureList>("FeatureList");
        _database.RegisterType<Stage>("Stage");
        _database.RegisterType<Installer>("Installer");
    }
    void TearDown() override { std::filesystem::remove_all(_temp); }

    // Writes the files into a fresh folder <temp>/<folder>/content and returns that content folder.
    std::filesystem::path WriteContent(const std::string& folder,
                                       const std::map<std::string, std::string>& files) {
        // The last folder is named content because that name begins every reported file path, such
        // as content/features.json. Callers pass a different folder name for each load, or files
        // from an earlier one would be read again.
        std::filesystem::path root = _temp / folder / "content";
        std::filesystem::create_directories(root);
        for (const auto& [relative, text] : files) {
            std::filesystem::create_directories((root / relative).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the text is on
            // disk before anything is loaded.
            std::ofstream(root / relative) << text;
        }
        return root;
    }

    bool Load(const std::string& folder, const std::map<std::string, std::string>& files) {
        // Cleared first, so that a message left by an earlier load cannot be taken for this one's.
        _error.clear();
        return _database.LoadDirectory(WriteContent(folder, files), &_error);
    }

    // Turns a list of stages into names, so that a failed comparison prints something readable. An
    // unresolved entry shows up as the word null instead of crashing the test.
    static std::vector<std::string> Names(const std::vector<Stage*>& stages) {
        std::vector<std::string> names;
        for (const Stage* stage : stages) names.push_back(stage != nullptr ? stage->assetName : "null");
        return names;
    }

    // The folder that belongs to the running test, removed with everything in it by TearDown.
    std::filesystem::path _temp;
    AssetDatabase _database;
    std::string _error;
};

TEST_F(AssetDatabaseTest, ObjectFormCreatesNamedAssetsOfTheFileType) {
    ASSERT_TRUE(Load("a", {{"features.json", R"({"type": "FeatureList", "assets": {
        "Features": {"featuresList": [{"FeatureId": "more_fail", "IsEnabled": false}, {"FeatureId": "x"}]},
        "Empty": {}}})"}}))
        << _error;

    FeatureList* features = _database.Find<FeatureList>("Features");
    ASSERT_NE(features, nullptr);
    EXPECT_EQ(features->assetName, "Features");
    EXPECT_EQ(features->file, "content/features.json");
    ASSERT_EQ(features->featuresList.size(), 2u);
    EXPECT_EQ(features->featuresList[0].FeatureId, "more_fail");
    EXPECT_FALSE(features->featuresList[0].IsEnabled);
    // The second feature leaves out IsEnabled, so it keeps the default of true.
    EXPECT_TRUE(features->featuresList[1].IsEnabled);
    EXPECT_EQ(_database.FindAny("Features"), features);
    // The name exists but belongs to a FeatureList, so a lookup as Stage finds nothing. FindAny
    // ignores the type.
    EXPECT_EQ(_database.Find<Stage>("Features"), nullptr);
    EXPECT_EQ(_database.Find<FeatureList>("Missing"), nullptr);
    // Object form keeps the order written in the file.
    std::vector<FeatureList*> all = _database.All<FeatureList>();
    ASSERT_EQ(all.size(), 2u);
    // Sorted by name, Empty would come before Features, so finding it second proves that the
    // file's order is kept.
    EXPECT_EQ(all[1]->assetName, "Empty");

    _database.Clear();
    EXPECT_EQ(_database.FindAny("Features"), nullptr);
    EXPECT_TRUE(_database.All<FeatureList>().empty());
}

TEST_F(AssetDatabaseTest, ArrayFormNamesAssetsByFileStemAndAtLeastTwoDigitIndex) {
    std::string entries = R"({"stress": 2.5, "teethIssues": [{"id": 4, "issue": "Caries", "args": "deep"}]})";
    // Together with the first entry this makes 124 stages, numbered 00 to 123, enough to cross
    // from two digits to three.
    for (int i = 1; i < 124; ++i) entries += ", {}";
    ASSERT_TRUE(Load("a", {{"stages/control.json", R"({"type": "Stage", "assets": [)" + entries + "]}"}}))
        << _error;

    std::vector<Stage*> stages = _database.All<Stage>();
    ASSERT_EQ(stages.size(), 124u);
    // The name uses the file's stem without its folder: stages/control.json gives control/00. The
    // index is padded to two digits and simply grows wider after 99.
    EXPECT_EQ(stages[0]->assetName, "control/00");
    EXPECT_EQ(stages[1]->assetName, "control/01");
    EXPECT_EQ(stages[99]->assetName, "control/99");
    EXPECT_EQ(stages[123]->assetName, "control/123");
    EXPECT_EQ(stages[0]->file, "content/stages/control.json");
    EXPECT_EQ(stages[0]->stress, 2.5f);
    ASSERT_EQ(stages[0]->teethIssues.size(), 1u);
    EXPECT_EQ(stages[0]->teethIssues[0].issue, Issue::Caries);
    EXPECT_EQ(stages[0]->teethIssues[0].args, "deep");
    // An empty object still creates an asset, with every field at its default.
    EXPECT_EQ(stages[1]->topPlagueMin, 1);
    EXPECT_EQ(_database.Find<Stage>("control/05"), stages[5]);
}

TEST_F(AssetDatabaseTest, ReferencesResolveWhicheverFileLoadsFirst) {
    const std::string installer = R"({"type": "Installer", "assets": {"Stages": {"featuresConfig": "Features",
        "stages": ["control/00"]}}})";
    const std::string stages =
        R"({"type": "Stage", "assets": [{"features": "Features"}, {"features": null}]})";
    const std::string features = R"({"type": "FeatureList", "assets": {"Features": {}}})";
    // The installer sorts first in one layout and last in the other.
    const std::vector<std::map<std::string, std::string>> layouts = {
        {{"a_installers.json", installer}, {"control.json", stages}, {"z_features.json", features}},
        {{"z_installers.json", installer}, {"control.json", stages}, {"a_features.json", features}},
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        // Both layouts define the same asset names, so without clearing, the second load would
        // fail on duplicates.
        _database.Clear();
        ASSERT_TRUE(Load("layout" + std::to_string(i), layouts[i])) << _error;
        FeatureList* list = _database.Find<FeatureList>("Features");
        Installer* loaded = _database.Find<Installer>("Stages");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->featuresConfig, list);
        // Compared by pointer: a resolved reference is the very object that Find returns, not a
        // copy of it.
        EXPECT_EQ(loaded->stages, (std::vector<Stage*>{_database.Find<Stage>("control/00")}));
        EXPECT_EQ(_database.Find<Stage>("control/00")->features, list);
        EXPECT_EQ(_database.Find<Stage>("control/01")->features, nullptr);
        // Writing an asset back to JSON turns its references into names again, and a null
        // reference into null.
        EXPECT_EQ(ToJson(*loaded), nlohmann::json::parse(R"({"featuresConfig": "Features",
            "stages": ["control/00"]})"));
        EXPECT_EQ(ToJson(*_database.Find<Stage>("control/01"))["features"], nullptr);
    }
}

TEST_F(AssetDatabaseTest, LaterLoadsReferToAssetsOfEarlierLoads) {
    std::string error;
    std::filesystem::path first =
        WriteContent("first", {{"features.json", R"({"type": "FeatureList", "assets": {"Features": {}}})"}});
    // The second argument is the root that file names are reported against. The installer further
    // down therefore reads content/sub/installers.json although only that one file is loaded.
    ASSERT_TRUE(_database.LoadFile(first / "features.json", first, &error)) << error;
    std::filesystem::path second = WriteContent(
        "second", {{"sub/installers.json",
                    R"({"type": "Installer", "assets": {"Stages": {"featuresConfig": "Features"}}})"}});
    ASSERT_TRUE(_database.LoadFile(second / "sub/installers.json", second, &error)) << error;
    // Features comes from the first call and the reference from the second, so names are looked up
    // among everything already loaded and not just in the current file.
    EXPECT_EQ(_database.Find<Installer>("Stages")->featuresConfig, _database.Find<FeatureList>("Features"));
    EXPECT_EQ(_database.Find<Installer>("Stages")->file, "content/sub/installers.json");
}

TEST_F(AssetDatabaseTest, WildcardExpandsToAssetsOfTheListTypeWithThePrefixInLoadOrder) {
    ASSERT_TRUE(Load("a",
                     {
                         {"installers.json", R"({"type": "Installer", "assets": {"Stages": {
                                  "stages": ["first", "control/*", "first"]}}})"},
                         {"stages/control.json", R"({"type": "Stage", "assets": [{}, {}, {}]})"},
                         {"stages/more.json", R"({"type": "Stage", "assets": {"control/extra": {},
                                  "first": {}, "controlled": {}}})"},
                         {"stages/other.json", R"({"type": "FeatureList", "assets": {"control/list": {}}})"},
                     }))
        << _error;
    EXPECT_EQ(Names(_database.Find<Installer>("Stages")->stages),
              (std::vector<std::string>{"first", "control/00", "control/01", "control/02", "control/extra",
                                        "first"}));
}

TEST_F(AssetDatabaseTest, BadContentGivesOneLineNamingFileAssetFieldAndExpectationAndLoadsNothing) {
    ASSERT_TRUE(Load("base", {{"base.json", R"({"type": "FeatureList", "assets": {"Base": {}}})"}}))
        << _error;
    // Kept to show after each failure that the earlier asset is still the same object.
    Asset* base = _database.FindAny("Base");

    const std::string features = R"({"type": "FeatureList", "assets": {"Features": {}}})";
    // The files to load and the complete message expected for them, so a change in the wording has
    // to be repeated here.
    struct Case {
        std::map<std::string, std::string> files;
        std::string error;
    };
    // Goes from wrong values through broken references and duplicate names to a wrong file layout.
    // Numbers are not bent to fit: 3.5 is refused for an integer, and so is 4294967296, which is 2
    // to the power 32. Names are unique across types and loads, so a Stage called Base clashes
    // with the FeatureList loaded above. The last case nests 100000 arrays and must end in the
    // depth message instead of exhausting the stack.
    const std::vector<Case> cases = {
        {{{"stages/control.json",
           R"({"type": "Stage", "assets": [{}, {"teethIssues": [{}, {"issue": "Plak"}]}]})"}},
         R"(content/stages/control.json: control/01.teethIssues[1].issue: expected one of None, Plaque, Caries but got "Plak")"},
        {{{"stages/control.json", R"({"type": "Stage", "assets": [{"topPlagueMin": "3"}]})"}},
         R"(content/stages/control.json: control/00.topPlagueMin: expected an integer but got "3")"},
        {{{"stages/control.json", R"({"type": "Stage", "assets": [{"topPlagueMin": 3.5}]})"}},
         "content/stages/control.json: control/00.topPlagueMin: expected an integer but got 3.5"},
        {{{"stages/control.json", R"({"type": "Stage", "assets": [{"topPlagueMin": 4294967296}]})"}},
         "content/stages/control.json: control/00.topPlagueMin: expected a 32-bit integer but got "
         "4294967296"},
        {{{"f.json", R"({"type": "FeatureList", "assets": {"F": {"featuresList": [{"IsEnabled": "no"}]}}})"}},
         R"(content/f.json: F.featuresList[0].IsEnabled: expected a boolean but got "no")"},
        {{{"stages/control.json", R"({"type": "Stage", "assets": [{"stres": 1.0}]})"}},
         "content/stages/control.json: control/00.stres: unknown field; expected one of stress, "
         "topPlagueMin, "
         "teethIssues, features"},
        {{{"stages/control.json", R"({"type": "Stage", "assets": [3]})"}},
         "content/stages/control.json: control/00: expected an object but got 3"},
        {{{"installers.json",
           R"({"type": "Installer", "assets": {"Stages": {"featuresConfig": "Featres"}}})"},
          {"features.json", features}},
         R"(content/installers.json: Stages.featuresConfig: no FeatureList named "Featres")"},
        {{{"installers.json", R"({"type": "Installer", "assets": {"Stages": {"featuresConfig": 1}}})"}},
         "content/installers.json: Stages.featuresConfig: expected an asset name or null but got 1"},
        {{{"installers.json",
           R"({"type": "Installer", "assets": {"Stages": {"featuresConfig": "control/00"}}})"},
          {"control.json", R"({"type": "Stage", "assets": [{}]})"}},
         R"(content/installers.json: Stages.featuresConfig: no FeatureList named "control/00" ("control/00" is a Stage))"},
        {{{"installers.json", R"({"type": "Installer", "assets": {"Stages": {"stages": ["Base"]}}})"}},
         R"(content/installers.json: Stages.stages[0]: no Stage named "Base" ("Base" is a FeatureList))"},
        {{{"installers.json",
           R"({"type": "Installer", "assets": {"Stages": {"stages": ["control/00", "nothing/*"]}}})"},
          {"control.json", R"({"type": "Stage", "assets": [{}]})"}},
         R"(content/installers.json: Stages.stages[1]: "nothing/*" matches no Stage)"},
        {{{"a.json", features}, {"b.json", features}},
         "content/b.json: Features: defined twice (also in content/a.json)"},
        {{{"again.json", R"({"type": "Stage", "assets": {"Base": {}}})"}},
         "content/again.json: Base: defined twice (also in content/base.json)"},
        {{{"x.json", R"({"type": "FeatureList", "assets": {"A": {}, "A": {}}})"}},
         R"(content/x.json: the key "A" appears twice in one object)"},
        {{{"x.json", R"({"type": "Stag", "assets": {}})"}},
         R"(content/x.json: unknown type "Stag"; expected one of FeatureList, Installer, Stage)"},
        {{{"x.json", R"({"assets": {}})"}}, R"(content/x.json: missing "type")"},
        {{{"x.json", R"({"type": "Stage"})"}}, R"(content/x.json: missing "assets")"},
        {{{"x.json", R"({"type": "Stage", "assets": 1})"}},
         R"(content/x.json: expected "assets" to be an object or an array but got 1)"},
        {{{"x.json", R"({"type": "Stage", "asset": []})"}},
         R"(content/x.json: unknown key "asset"; expected "type" and "assets")"},
        {{{"x.json", R"([])"}}, R"(content/x.json: expected an object with "type" and "assets")"},
        {{{"x.json", std::string(100000, '[') + std::string(100000, ']')}},
         "content/x.json: nested deeper than 64 levels"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].error);
        // Every case also carries a good file, which must not be loaded either.
        std::map<std::string, std::string> files = cases[i].files;
        // The name sorts ahead of the other files in every case, so a loader that kept assets file
        // by file would already hold Good when it met the error.
        files.emplace("0_good.json", R"({"type": "Stage", "assets": {"Good": {}}})");
        EXPECT_FALSE(Load("case" + std::to_string(i), files));
        EXPECT_EQ(_error, cases[i].error);
        // The one asset left is Base. A failed load must add nothing, not even from files that
        // were fine.
        EXPECT_EQ(_database.size(), 1u);
        EXPECT_EQ(_database.FindAny("Base"), base);
        EXPECT_EQ(_database.FindAny("Good"), nullptr);
    }
}

TEST_F(AssetDatabaseTest, InvalidJsonReportsTheFileAndTheParserPosition) {
    // The closing brace that does not belong is on the second line, which is where the message
    // must point.
    EXPECT_FALSE(Load("a", {{"broken.json", "{\"type\": \"Stage\",\n \"assets\": [}"}}));
    // Only the beginning is compared, because what follows is the column and the JSON parser's own
    // wording.
    EXPECT_THAT(_error, ::testing::StartsWith("content/broken.json: not valid JSON: line 2, column "));
}

// A record that refers to a text file. The tests never register TextAsset, so the database must
// know that type by itself.
struct Labels : Asset {
    TextAsset* table = nullptr;
    MOLAR_FIELDS(Labels, table)
};

TEST_F(AssetDatabaseTest, TextFilesLoadAsTextAssetsNamedAfterTheirFileThatRecordsReferTo) {
    _database.RegisterType<Labels>("Labels");
    // The byte-order mark is a separate literal because a hex escape takes in all the hex digits
    // that follow it, and the C of COMPLETE would be read as one. The mixed line ends are there to
    // show that none is converted.
    ASSERT_TRUE(
        Load("a", {{"text/Texts.txt",
                    "\xEF\xBB\xBF"
                    "COMPLETE=完成\r\nTry Again=再试一次\n"},
                   {"labels.json", R"({"type": "Labels", "assets": {"Finish": {"table": "Texts"}}})"}}))
        << _error;

    TextAsset* table = _database.Find<TextAsset>("Texts");
    ASSERT_NE(table, nullptr);
    // The byte-order mark goes; everything else, line ends included, is kept as written.
    EXPECT_EQ(table->text, "COMPLETE=完成\r\nTry Again=再试一次\n");
    // The asset is called Texts after the file's stem. The folder appears only in the file path.
    EXPECT_EQ(table->file, "content/text/Texts.txt");
    EXPECT_EQ(_database.Find<Labels>("Finish")->table, table);

    // A misspelt name is reported as for any other type. In the second case a text file and a JSON
    // record are both called Finish, which fails because text assets share their names with all
    // the others.
    const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
        {{{"Texts.txt", "x=y"}, {"labels.json", R"({"type": "Labels", "assets": {"L": {"table": "Text"}}})"}},
         R"(content/labels.json: L.table: no TextAsset named "Text")"},
        {{{"b/Finish.txt", "x=y"}, {"a.json", R"({"type": "Labels", "assets": {"Finish": {}}})"}},
         "content/b/Finish.txt: Finish: defined twice (also in content/a.json)"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].second);
        // The good load above already holds Texts and Finish. If they stayed, the first case would
        // fail on a duplicate instead of the reference it is meant to test.
        _database.Clear();
        EXPECT_FALSE(Load("bad" + std::to_string(i), cases[i].first));
        EXPECT_EQ(_error, cases[i].second);
        EXPECT_EQ(_database.size(), 0u);
    }
}
