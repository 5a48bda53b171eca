/*
 * Checks how a list of feature flags answers lookups, takes edits and absorbs remote key/value
 * pairs. A lookup has two sources, the list in memory and the Prefs store, and a stored value
 * under the flag's id wins over the list. Each test builds a config from id/value pairs, acts on
 * it and, where the list may have changed, flattens it back to pairs. The remote tests also keep a
 * LogCapture alive across the call, because the log lines are part of what is checked. Prefs is
 * global state, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/FeaturesListConfig.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

using Entries = std::vector<std::pair<std::string, bool>>;

// Keeps list order and repeated ids, unlike a map, so a comparison also catches an entry that was
// moved, dropped or added.
Entries EntriesOf(const FeaturesListConfig& config) {
    Entries entries;
    for (const FeaturesDefinitions& feature : config.featuresList)
        entries.emplace_back(feature.FeatureId, feature.IsEnabled);
    return entries;
}

// Appends straight to featuresList instead of calling SetFeature, which ignores an id that is not
// listed and so could not fill an empty list.
FeaturesListConfig ConfigOf(const Entries& entries) {
    FeaturesListConfig config;
    for (const auto& [id, enabled] : entries) config.featuresList.emplace_back(id, enabled);
    return config;
}

class FeaturesListConfigTest : public ::testing::Test {
protected:
    // Every test has to start with no stored value: one left under a flag's id would override the
    // list and change the answer.
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
    }
    // GoogleTest runs this even when a failed ASSERT ends the test body early, so the store opened
    // in SetUp is closed in that case too.
    void TearDown() override { Prefs::Close(); }
};

// With duplicates the first entry decides: dup_on holds true then false and answers true, dup_off
// holds false then true and answers false. Testing both orders rules out a lookup that takes the
// last entry, or that combines the entries with "or" or "and".
TEST_F(FeaturesListConfigTest, WithoutAStoredValueTheFirstListEntryWithTheExactIdAnswers) {
    const FeaturesListConfig config = ConfigOf({{"water_suction", true},
                                                {"more_fail", false},
                                                {"dup_on", true},
                                                {"dup_on", false},
                                                {"dup_off", false},
                                                {"dup_off", true}});
    EXPECT_TRUE(config.IsFeatureEnabled("water_suction"));
    EXPECT_FALSE(config.IsFeatureEnabled("more_fail"));
    EXPECT_TRUE(config.IsFeatureEnabled("dup_on"));
    EXPECT_FALSE(config.IsFeatureEnabled("dup_off"));
    // Matching is case-sensitive and covers the whole id, so neither another case nor a prefix
    // finds water_suction. An id with no entry and no stored value is off.
    EXPECT_FALSE(config.IsFeatureEnabled("Water_Suction"));
    EXPECT_FALSE(config.IsFeatureEnabled("water"));
    EXPECT_FALSE(config.IsFeatureEnabled("unknown"));
    EXPECT_FALSE(FeaturesListConfig().IsFeatureEnabled("water_suction"));
}

// Exactly one of storedInt and storedText is set in each row, and the loop writes whichever is
// there.
struct StoredCase {
    const char* label;
    std::optional<int> storedInt;
    std::optional<std::string> storedText;
    bool listValue;
    bool expected;
};

// Only a stored integer equal to 1 turns the flag on; 2 and -1 are off, so the rule is not
// "anything but zero". The rows that expect false start from a list value of true, since with
// false they would pass even if the store were ignored.
TEST_F(FeaturesListConfigTest, AStoredValueUnderTheIdWinsInBothDirectionsAndOnlyOneEnables) {
    const StoredCase cases[] = {
        {"int 1 enables a disabled flag", 1, std::nullopt, false, true},
        {"int 1 keeps an enabled flag", 1, std::nullopt, true, true},
        {"int 0 disables an enabled flag", 0, std::nullopt, true, false},
        {"int 2 disables an enabled flag", 2, std::nullopt, true, false},
        {"int -1 disables an enabled flag", -1, std::nullopt, true, false},
        {"text \"1\" reads as 0", std::nullopt, "1", true, false},
        {"text \"true\" reads as 0", std::nullopt, "true", true, false},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp runs once for the whole loop, so each row clears what the previous one stored
        // under the same key.
        Prefs::DeleteAll();
        if (c.storedInt) Prefs::SetInt("flag", *c.storedInt);
        // A stored string is not converted on lookup: even "1" does not count as the integer 1,
        // and the flag comes out off although the list says on.
        if (c.storedText) Prefs::SetString("flag", *c.storedText);
        EXPECT_EQ(ConfigOf({{"flag", c.listValue}}).IsFeatureEnabled("flag"), c.expected);
    }
}

// A lookup may not stop early because no entry matches: the list is empty here and the stored 1
// alone turns the flag on.
TEST_F(FeaturesListConfigTest, AStoredValueAnswersAFlagTheListDoesNotHave) {
    Prefs::SetInt("only_stored", 1);
    EXPECT_TRUE(FeaturesListConfig().IsFeatureEnabled("only_stored"));
}

// The two "a" entries start out different, so setting true has to change the first and setting
// false has to change both. The "b" between them shows that the walk goes on past other ids
// without touching them.
TEST_F(FeaturesListConfigTest, SetFeatureReplacesEveryEntryWithThatIdAndNothingElse) {
    FeaturesListConfig config = ConfigOf({{"a", false}, {"b", false}, {"a", true}});
    config.SetFeature("a", true);
    EXPECT_EQ(EntriesOf(config), (Entries{{"a", true}, {"b", false}, {"a", true}}));
    config.SetFeature("a", false);
    EXPECT_EQ(EntriesOf(config), (Entries{{"a", false}, {"b", false}, {"a", false}}));
    // An id with no entry is ignored, not appended, so the list stays at three entries.
    config.SetFeature("missing", true);
    EXPECT_EQ(EntriesOf(config), (Entries{{"a", false}, {"b", false}, {"a", false}}));
}

// --- Remote A/B parameters ---

struct Line {
    LogLevel level;
    std::string text;
    // Lets EXPECT_EQ compare whole vectors of lines, so that a missing, extra or reordered line
    // fails as well as a wrong text or level.
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Line. Without it a mismatch would be printed as raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
    *out << LogLevelName(line.level) << ": \"" << line.text << '"';
}

std::vector<Line> LinesOf(const LogCapture& capture) {
    std::vector<Line> lines;
    for (const LogLine& line : capture.lines()) lines.push_back({line.level, line.text});
    return lines;
}

Line Info(std::string text) {
    return {LogLevel::Info, std::move(text)};
}
Line Error(std::string text) {
    return {LogLevel::Error, std::move(text)};
}

// A null pointer is not treated like an empty map: it logs one error, skips the summary line and
// leaves the list as it was.
TEST_F(FeaturesListConfigTest, AbsentParametersLogOneErrorAndChangeNothing) {
    FeaturesListConfig config = ConfigOf({{"a", true}, {"b", false}});
    LogCapture capture;
    config.SetConfigFromKeyValuePairs(nullptr);
    EXPECT_EQ(LinesOf(capture),
              (std::vector<Line>{
                  Error("(ABTest) Trying to load emtpy ab test parameters. Please make sure parameters "
                        "are sent correctly")}));
    EXPECT_EQ(EntriesOf(config), (Entries{{"a", true}, {"b", false}}));
}

// The summary is built from the config's list, not from the map. Each entry adds its id, its value
// and "; ", which is why the expected text ends in a space, and an empty list leaves only the
// prefix.
TEST_F(FeaturesListConfigTest, AnEmptyMapOnlyLogsTheSummaryOfTheWholeList) {
    FeaturesListConfig config = ConfigOf({{"a", true}, {"b", false}});
    LogCapture capture;
    const std::map<std::string, nlohmann::json> none;
    config.SetConfigFromKeyValuePairs(&none);
    EXPECT_EQ(LinesOf(capture),
              (std::vector<Line>{Info("(ABTest) Config loaded. Parameters: a = True; b = False; ")}));

    // The same capture stays attached for the second call, so the first summary has to be dropped
    // before the next comparison.
    capture.Clear();
    FeaturesListConfig empty;
    empty.SetConfigFromKeyValuePairs(&none);
    EXPECT_EQ(LinesOf(capture), (std::vector<Line>{Info("(ABTest) Config loaded. Parameters: ")}));
}

struct RemoteCase {
    const char* label;
    nlohmann::json value;
    // The flag's value in the list ahead of the call. It equals "after" in the rows where the
    // remote value must not be applied.
    bool before;
    bool after;
    // The lines after "loaded with value"; the loaded text is checked only where it is given.
    std::optional<std::string> loadedText;
    // Empty for a string that is neither true nor false once trimmed: such a value is passed over
    // without an error line.
    std::vector<Line> outcome;
};

// Booleans apply directly, and strings apply after surrounding whitespace is dropped and case
// ignored. Null, numbers and arrays log an error and change nothing, so the integer 1 does not
// enable a flag here although a stored 1 does. Rows that keep the value come in both "on" and
// "off" forms, to tell "unchanged" from "set to false".
TEST_F(FeaturesListConfigTest, EachKindOfRemoteValueLogsAndAppliesAsTheToolingExpects) {
    // Ends right at the id with no trailing space, so a message that has a space there brings its
    // own.
    const std::string p = "(ABTest) Feature flag";
    const RemoteCase cases[] = {
        {"bool true enables", true, false, true, "True", {Info(p + "is boolean True")}},
        {"bool false disables", false, true, false, "False", {Info(p + "is boolean False")}},
        {"\"TRUE\" enables", "TRUE", false, true, "TRUE", {Info(p + "parsed from string")}},
        {"\" false \" disables", " false ", true, false, " false ", {Info(p + "parsed from string")}},
        {"\"\\tTrue\\n\" enables", "\tTrue\n", false, true, "\tTrue\n", {Info(p + "parsed from string")}},
        {"\"fAlSe\" disables", "fAlSe", true, false, "fAlSe", {Info(p + "parsed from string")}},
        {"\"yes\" keeps on, no error", "yes", true, true, "yes", {}},
        {"\"yes\" keeps off, no error", "yes", false, false, "yes", {}},
        {"\"\" keeps on, no error", "", true, true, "", {}},
        {"\"truee\" keeps off", "truee", false, false, "truee", {}},
        {"null keeps on", nullptr, true, true, "", {Error(p + " could not be parsed")}},
        {"integer 1 keeps off", 1, false, false, std::nullopt, {Error(p + " could not be parsed")}},
        {"integer 0 keeps on", 0, true, true, std::nullopt, {Error(p + " could not be parsed")}},
        {"array keeps off",
         nlohmann::json::array({true}),
         false,
         false,
         std::nullopt,
         {Error(p + " could not be parsed")}},
    };
    for (const RemoteCase& c : cases) {
        SCOPED_TRACE(c.label);
        FeaturesListConfig config = ConfigOf({{"flag", c.before}});
        const std::map<std::string, nlohmann::json> pairs{{"flag", c.value}};
        LogCapture capture;
        config.SetConfigFromKeyValuePairs(&pairs);
        EXPECT_EQ(EntriesOf(config), (Entries{{"flag", c.after}}));

        std::vector<Line> lines = LinesOf(capture);
        // Three lines come with every row: "trying to parse", "loaded with value" and the summary.
        // A row with one outcome line therefore gives 4 and a row with none gives 3. This must be
        // an ASSERT, because the indexing and iterator arithmetic below rely on the size.
        ASSERT_EQ(lines.size(), 3 + c.outcome.size());
        EXPECT_EQ(lines[0], Info(p + "trying to parse"));
        const std::string loaded = p + " loaded with value: ";
        EXPECT_EQ(lines[1].level, LogLevel::Info);
        if (c.loadedText) {
            EXPECT_EQ(lines[1].text, loaded + *c.loadedText);
        } else {
            EXPECT_EQ(lines[1].text.substr(0, loaded.size()), loaded);
        }
        // Leaves out the first two lines and the last. With three lines the range is empty and has
        // to equal an empty outcome.
        EXPECT_EQ(std::vector<Line>(lines.begin() + 2, lines.end() - 1), c.outcome);
        EXPECT_EQ(lines.back(), Info(std::string("(ABTest) Config loaded. Parameters: flag = ") +
                                     (c.after ? "True" : "False") + "; "));
    }
}

TEST_F(FeaturesListConfigTest, RemoteValuesApplyInListOrderOnlyToListedFlags) {
    // The list order differs from the map's (sorted) order, and "b" and "z" are on one side only.
    FeaturesListConfig config = ConfigOf({{"c", true}, {"b", false}, {"a", false}});
    // "z" has no entry, so it is neither added nor logged. "b" has no pair, so it gets no parsing
    // lines but still appears in the summary.
    const std::map<std::string, nlohmann::json> pairs{{"a", true}, {"c", "false"}, {"z", true}};
    LogCapture capture;
    config.SetConfigFromKeyValuePairs(&pairs);
    EXPECT_EQ(EntriesOf(config), (Entries{{"c", false}, {"b", false}, {"a", true}}));
    EXPECT_EQ(LinesOf(capture),
              (std::vector<Line>{
                  Info("(ABTest) Feature ctrying to parse"),
                  Info("(ABTest) Feature c loaded with value: false"),
                  Info("(ABTest) Feature cparsed from string"),
                  Info("(ABTest) Feature atrying to parse"),
                  Info("(ABTest) Feature a loaded with value: True"),
                  Info("(ABTest) Feature ais boolean True"),
                  Info("(ABTest) Config loaded. Parameters: c = False; b = False; a = True; "),
              }));
}

// Remote values go into the list and leave the store alone, so the entry becomes true while the
// stored 0 still answers false.
TEST_F(FeaturesListConfigTest, ARemoteValueStillYieldsToAStoredOverride) {
    FeaturesListConfig config = ConfigOf({{"flag", false}});
    Prefs::SetInt("flag", 0);
    const std::map<std::string, nlohmann::json> pairs{{"flag", true}};
    config.SetConfigFromKeyValuePairs(&pairs);
    EXPECT_EQ(EntriesOf(config), (Entries{{"flag", true}}));
    EXPECT_FALSE(config.IsFeatureEnabled("flag"));
    // Removing the override uncovers the remote value already held in the list, with no second
    // load.
    Prefs::DeleteKey("flag");
    EXPECT_TRUE(config.IsFeatureEnabled("flag"));
}

}  // namespace
