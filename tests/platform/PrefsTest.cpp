/*
 * Checks the key-value behaviour of Prefs against a store held in memory, so nothing here needs a
 * file. Prefs is static, so its state outlives a test: the fixture opens a fresh store before each
 * of its tests and closes it afterwards. The last test stands outside the fixture because it needs
 * Prefs with no store opened.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

class PrefsTest : public testing::Test {
protected:
    void SetUp() override { Prefs::OpenInMemory(); }
    void TearDown() override { Prefs::Close(); }
};

struct KeyCase {
    std::string key;
    int intValue;
    std::string stringValue;
};

// Keys that are easy to lose or mix up: an empty one, two that differ only in case, quotes, SQL
// text and non-ASCII characters. The last value is built with an explicit length of 3, since a
// plain literal would stop at its zero byte.
const std::vector<KeyCase> kKeys = {
    {"", 1, "empty key"},
    {" ", INT_MIN, "a space"},
    {"Stage", INT_MAX, "upper"},
    {"stage", -1, "lower"},
    {"关卡", 3, "第三关"},
    {"say \"hi\"", 4, "it's \"quoted\""},
    {"'); DROP TABLE prefs; --", 5, "\\ backslash"},
    {"nul", 6, std::string("a\0b", 3)},
};

TEST_F(PrefsTest, EveryKindOfKeyKeepsItsOwnIntAndString) {
    // Everything is written before anything is read, so two keys sharing one entry would show as a
    // wrong value.
    for (const KeyCase& c : kKeys) Prefs::SetInt(c.key, c.intValue);
    for (const KeyCase& c : kKeys) EXPECT_EQ(Prefs::GetInt(c.key, 99), c.intValue) << c.key;

    for (const KeyCase& c : kKeys) Prefs::SetString(c.key, c.stringValue);
    for (const KeyCase& c : kKeys) {
        EXPECT_EQ(Prefs::GetString(c.key, "default"), c.stringValue) << c.key;
        // A key holds one type at a time, so the int is gone once a string is set. The default 99
        // is none of the stored ints.
        EXPECT_EQ(Prefs::GetInt(c.key, 99), 99) << "overwritten by a string: " << c.key;
    }
    // The strings replaced the ints: 8 entries, not 16.
    EXPECT_EQ(Prefs::All().size(), kKeys.size());
}

TEST_F(PrefsTest, TypeMismatchAndAbsentKeysGiveTheDefault) {
    Prefs::SetString("Name", "Ana");
    Prefs::SetInt("Coins", 0);
    EXPECT_EQ(Prefs::GetInt("Name", 42), 42);
    EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", -7), -7);
    EXPECT_EQ(Prefs::GetString("Missing", "fallback"), "fallback");
    // A stored 0 counts as a value and must not fall back to the default.
    EXPECT_EQ(Prefs::GetInt("Coins", 42), 0);
}

TEST_F(PrefsTest, HasKeyFollowsSetAndDelete) {
    EXPECT_FALSE(Prefs::HasKey("Stage"));
    Prefs::SetInt("Stage", 2);
    Prefs::SetString("Name", "Ana");
    EXPECT_TRUE(Prefs::HasKey("Stage"));
    EXPECT_FALSE(Prefs::HasKey("STAGE"));

    Prefs::DeleteKey("Stage");
    Prefs::DeleteKey("NeverSet");
    EXPECT_FALSE(Prefs::HasKey("Stage"));
    EXPECT_TRUE(Prefs::HasKey("Name"));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Name"));
    EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, AllListsEntriesSortedByKeyWithTheirType) {
    Prefs::SetString("b", "two");
    Prefs::SetInt("a", 1);
    Prefs::SetInt("B", -3);
    std::vector<Prefs::Entry> all = Prefs::All();
    ASSERT_EQ(all.size(), 3u);
    // Upper case sorts before lower case, so the order is B, a, b although b was set first.
    EXPECT_EQ(all[0].key, "B");
    EXPECT_TRUE(all[0].isInt);
    EXPECT_EQ(all[0].intValue, -3);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[2].key, "b");
    EXPECT_FALSE(all[2].isInt);
    EXPECT_EQ(all[2].stringValue, "two");
}

TEST_F(PrefsTest, OpenInMemoryStartsEmptyAndHasNoPath) {
    Prefs::SetInt("Stage", 3);
    Prefs::OpenInMemory();
    EXPECT_FALSE(Prefs::HasKey("Stage"));
    EXPECT_TRUE(Prefs::path().empty());
}

TEST(PrefsWithoutOpen, GetAndSetWorkInMemory) {
    // An earlier test may have left a store open in this process.
    Prefs::Close();
    LogCapture capture;
    Prefs::SetInt("Stage", 4);
    EXPECT_EQ(Prefs::GetInt("Stage"), 4);
    EXPECT_TRUE(Prefs::path().empty());
    for (const LogLine& line : capture.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    Prefs::Close();
}

}  // namespace
