// Every field of every record, read and written as text without code per record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "game/ToothIssueDefinition.h"
#include "platform/content/Asset.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/FieldRegistry.h"
#include "platform/content/TextAsset.h"

namespace {

// Has one field for each kind of text the registry handles, with defaults that the refused cases
// must still show afterwards.
struct ProbeRecord : Asset {
    int count = 3;
    float rate = 0.5f;
    bool on = false;
    std::string label = "plain";
    ToothIssueDefinition issue = ToothIssueDefinition::Plaque;
    std::vector<int> steps{1, 2};

    MOLAR_FIELDS(ProbeRecord, count, rate, on, label, issue, steps)
};

TEST(FieldRegistryTest, ListsARecordsFieldsInDeclarationOrderWithTheirTypes) {
    // Both tests that use the probe register it, as either may run alone, so registering a type
    // again must do no harm.
    FieldRegistry::Register<ProbeRecord>();
    ProbeRecord probe;
    const std::vector<FieldAccess>* fields = FieldRegistry::FieldsOf(probe);
    ASSERT_NE(fields, nullptr);
    std::vector<std::string> seen;
    for (const FieldAccess& field : *fields) seen.push_back(field.name + ":" + field.typeName);
    // The names come in the order given to MOLAR_FIELDS, and the vector has no text form of its
    // own: it is read and written as JSON.
    EXPECT_EQ(seen, (std::vector<std::string>{"count:int", "rate:float", "on:bool", "label:string",
                                              "issue:enum", "steps:json"}));
    TextAsset unregistered;
    EXPECT_EQ(FieldRegistry::FieldsOf(unregistered), nullptr);
}

TEST(FieldRegistryTest, TextThatIsAValueIsWrittenAndAnyOtherLeavesTheFieldAsItWas) {
    FieldRegistry::Register<ProbeRecord>();
    // Numbers may have a sign and spaces around them but nothing left over, and must fit the type:
    // 99999999999 is too large for a 32-bit int and 1e39 for a float. Infinity is refused as well.
    // An enum takes its exact name or a number in range, so 9 is SuckWater while 10 and a
    // lower-case caries are refused; a bool accepts TRUE in capitals.
    const struct {
        const char* field;
        const char* text;
        // What the field reads afterwards; the value before for refused text.
        const char* reads;
        bool accepted;
    } cases[] = {
        {"count", "42", "42", true},
        {"count", "+7", "7", true},
        {"count", " -12 ", "-12", true},
        {"count", "-", "3", false},
        {"count", "", "3", false},
        {"count", "4x", "3", false},
        {"count", "1.5", "3", false},
        {"count", "99999999999", "3", false},
        {"rate", "0.25", "0.25", true},
        {"rate", "-3", "-3", true},
        {"rate", "abc", "0.5", false},
        {"rate", "inf", "0.5", false},
        {"rate", "1e39", "0.5", false},
        {"on", "TRUE", "true", true},
        {"on", "yes", "false", false},
        {"label", "two words", "two words", true},
        {"issue", "Caries", "Caries", true},
        {"issue", "9", "SuckWater", true},
        {"issue", "10", "Plaque", false},
        {"issue", "caries", "Plaque", false},
        {"steps", "[4, 5, 6]", "[4,5,6]", true},
        {"steps", "[4,", "[1,2]", false},
        {"steps", "[\"a\"]", "[1,2]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- \"" + c.text + "\"");
        // A new probe for each case, so a refused text is compared with the defaults and not with
        // what an earlier case wrote.
        ProbeRecord probe;
        const FieldAccess* field = FieldRegistry::Find(probe, c.field);
        ASSERT_NE(field, nullptr);
        // The result of the write and the value afterwards are checked separately: a text that is
        // refused halfway, such as [4, must not leave part of itself behind.
        EXPECT_EQ(field->write(probe, c.text, nullptr), c.accepted);
        EXPECT_EQ(field->read(probe), c.reads);
    }
}

// The inspector shows each shipped record's fields as text and writes them back as they were typed: a
// field whose own text it refused, or read back otherwise, could not be edited there.
TEST(FieldRegistryTest, EveryShippedRecordTakesBackTheTextOfEachOfItsFields) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
    AssetDatabase& assets = GameContent::assets();
    int fieldsChecked = 0;
    assets.ForEachAsset([&](Asset& asset) {
        // Text assets have no registered fields, as the first test shows. The return ends the
        // visit of this one asset and the walk goes on.
        if (dynamic_cast<TextAsset*>(&asset) != nullptr) return;
        SCOPED_TRACE(asset.assetName);
        const std::vector<FieldAccess>* fields = FieldRegistry::FieldsOf(asset);
        ASSERT_NE(fields, nullptr);
        for (const FieldAccess& field : *fields) {
            SCOPED_TRACE(field.name);
            // The text is read first and then written back unchanged, so a record that passes
            // keeps its shipped text. The database goes along with the write, unlike for the
            // probe, whose fields refer to no other asset.
            const std::string text = field.read(asset);
            EXPECT_TRUE(field.write(asset, text, &assets));
            EXPECT_EQ(field.read(asset), text);
            ++fieldsChecked;
        }
    });
    // Guards against passing on empty content, where the walk would visit nothing and no check
    // would run.
    EXPECT_GT(fieldsChecked, 1000);
}

}  // namespace
