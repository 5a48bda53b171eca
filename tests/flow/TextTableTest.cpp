/*
 * Tests the text table from parsing to the label on screen. MakeTable puts a FontMrg into an empty
 * scene and lets it read key=text lines into objectInfoDict; the static lookup then serves both
 * direct calls and AutoFont, which swaps a label's text for the one its id names. A missing key or
 * table gives an empty string, so the last test checks the shipped table against the keys the game
 * uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/FinishWindowBuilder.h"
#include "flow/AutoFont.h"
#include "flow/ContinueButton.h"
#include "flow/FontMrg.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TextAsset.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

class TextTableTest : public ::testing::Test {
protected:
    FontMrg& MakeTable(TextAsset* table) {
        // The table has to be set while this scope is open. Callers read objectInfoDict straight
        // after MakeTable returns, without stepping a frame, so the component must have read its
        // table by the time the scope closes.
        ConstructionScope construction(scene);
        FontMrg& font = scene.CreateGameObject("FontMrg").AddComponent<FontMrg>();
        font.objectsInfoListText = table;
        return font;
    }

    FontMrg& MakeTable(std::string text) {
        asset.assetName = "Texts";
        // This path is what the parser's log messages quote.
        asset.file = "content/text/Texts.txt";
        asset.text = std::move(text);
        return MakeTable(&asset);
    }

    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    TextAsset asset;
};

TEST_F(TextTableTest, ReadsOneKeyAndTextALineAndSkipsBadLinesWithAnErrorNamingThem) {
    FontMrg& font = MakeTable(
        "COMPLETE=完成！\r\n"
        "no separator\n"
        "=orphan text\n"
        "Try Again=再试一次\n"
        "COMPLETE=again\n"
        "Sum=1+1=2\n"
        "Blank=\n"
        "\n");

    const std::map<std::string, std::string> expected = {
        {"COMPLETE", "完成！"}, {"Try Again", "再试一次"}, {"Sum", "1+1=2"}, {"Blank", ""}};
    const std::map<std::string, std::string> read(font.objectInfoDict.begin(), font.objectInfoDict.end());
    EXPECT_EQ(read, expected);
    const char* lines[] = {
        "FontMrg: content/text/Texts.txt line 2 has no \"=\" between key and text; skipped: no separator",
        "FontMrg: content/text/Texts.txt line 3 has no key before \"=\"; skipped: =orphan text",
        "FontMrg: content/text/Texts.txt line 5 repeats the key \"COMPLETE\"; the first text is kept",
        "FontMrg: 4 texts read from content/text/Texts.txt",
    };
    for (const char* line : lines) EXPECT_TRUE(harness.log().Contains(line)) << line;
    // The empty last line is no fault.
    EXPECT_FALSE(harness.log().Contains("line 8"));
}

TEST_F(TextTableTest, LookupGivesTheKeysTextOrNothing) {
    MakeTable("COMPLETE=完成！\nTry Again=再试一次\n");
    // Keys are case-sensitive, and an unknown key gives the same empty string as a key whose text
    // is blank.
    const std::pair<const char*, const char*> cases[] = {
        {"COMPLETE", "完成！"}, {"Try Again", "再试一次"}, {"complete", ""}, {"Missing", ""}, {"", ""}};
    for (const auto& [key, text] : cases) EXPECT_EQ(FontMrg::GetObjectInfoByID(key), text) << key;
}

TEST_F(TextTableTest, WithoutATableLookupsAreEmptyAndSaySo) {
    EXPECT_EQ(FontMrg::GetObjectInfoByID("COMPLETE"), "");
    EXPECT_TRUE(harness.log().Contains("FontMrg: no text table in the scene to look up \"COMPLETE\""));

    // nullptr picks the TextAsset* overload, as a pointer conversion ranks above building a
    // std::string.
    FontMrg& font = MakeTable(nullptr);
    EXPECT_TRUE(font.objectInfoDict.empty());
    EXPECT_TRUE(harness.log().Contains(
        "FontMrg: no text table set in objectsInfoListText; every label looked up stays empty"));
    EXPECT_EQ(FontMrg::GetObjectInfoByID("COMPLETE"), "");

    // A destroyed table leaves no dangling instance behind.
    Destroy(font.gameObject());
    harness.Step();
    EXPECT_EQ(FontMrg::_instance, nullptr);
}

TEST_F(TextTableTest, AutoFontReplacesItsLabelBeforeTheFirstFrameAndEmptiesItForAMissingKey) {
    MakeTable("Continue=继续\n");
    struct Case {
        const char* id;
        const char* shown;
    };
    // The second id misses the key by one letter. Its label must end up empty instead of keeping
    // "authored", so that a wrong key shows.
    const Case cases[] = {{"Continue", "继续"}, {"Continu", ""}};
    std::vector<Text*> labels;
    for (const Case& c : cases) {
        GameObject& object = scene.CreateGameObject(c.id);
        Text& label = object.AddComponent<Text>();
        label.SetText("authored");
        object.AddComponent<AutoFont>().id = c.id;
        labels.push_back(&label);
    }
    EXPECT_EQ(labels[0]->text(), "authored");
    harness.Step();
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), cases[i].shown) << cases[i].id;
}

TEST_F(TextTableTest, ShippedTableGivesChineseTextsForEveryKeyTheGameLooksUp) {
    const std::filesystem::path root = MOLAR_CONTENT_DIR;
    AssetDatabase database;
    std::string error;
    ASSERT_TRUE(database.LoadFile(root / "text" / "Texts.txt", root, &error)) << error;
    TextAsset* table = database.Find<TextAsset>("Texts");
    ASSERT_NE(table, nullptr);
    MakeTable(table);
    for (const LogLine& line : harness.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;

    // Labels of the finish window are collected from the built window below, so a new one is
    // covered without touching this list. Texts looked up elsewhere must be added by hand.
    std::vector<std::string> keys = {"COMPLETE", "Try Again", "More coming Soon",
                                     ContinueButton::successTextId, ContinueButton::failureTextId};
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (const AutoFont* marked :
         FinishWindowBuilder::Build(canvas).GetComponentsInChildren<AutoFont>(true)) {
        keys.push_back(marked->id);
    }
    // Plain ASCII bytes are all below 0x80, so an untranslated text fails the second check. One
    // Chinese character is enough to pass it.
    for (const std::string& key : keys) {
        const std::string text = FontMrg::GetObjectInfoByID(key);
        EXPECT_FALSE(text.empty()) << key;
        // Multi-byte UTF-8: the player reads Chinese, not the English key.
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) << key;
    }
}

}  // namespace
