/*
 * Seeds a record file with whole or torn lines, starts the SDK on its directory, and checks that
 * only whole lines remain and that a warning is logged just when something was cut. It then
 * appends through both writers and parses the file again, which would fail if a new record had
 * joined a torn one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "PrefsTempDir.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "support/GameHarness.h"
#include "support/JsonLines.h"

namespace {

// A run killed in the middle of an append leaves a last line without its end; the next start must
// neither break on it nor let the next record join it.
TEST(JsonLinesFileTest, ATornLastLineIsDroppedAtStartAndTheNextRecordIsWhole) {
    struct Case {
        const char* name;
        std::string before;
        // Also gives the number of old records, counted by newlines, for the check after the
        // append.
        std::string kept;
        bool warned;
    };
    const std::string whole = "{\"kind\":\"level_started\",\"level\":\"1\"}\n";
    const Case cases[] = {
        {"a torn line after whole ones", whole + whole + "{\"kind\":\"lev", whole + whole, true},
        {"nothing but a torn line", "{\"kind\"", "", true},
        {"only whole lines", whole, whole, false},
        {"no file", "", "", false},
    };
    for (const char* fileName : {SimulatedPublisherSdk::statsFileName, AnalyticsLog::fileName}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fileName) + ": " + c.name);
            GameHarness harness;
            PrefsTempDir dir;
            const std::filesystem::path file = dir.path() / fileName;
            // Binary mode keeps each newline a single byte, and the temporary stream closes at the
            // end of the statement, so the content is on disk before Configure reads it. An empty
            // string creates no file.
            if (!c.before.empty()) std::ofstream(file, std::ios::binary) << c.before;
            // Must exist before Configure, which is where the warning is logged.
            LogCapture capture;
            HeadlessPublisherSdk sdk;
            std::string error;
            ASSERT_TRUE(sdk.Configure(dir.path(), {}, &error)) << error;

            EXPECT_EQ(ReadFile(file), c.kept);
            const bool warned = std::any_of(capture.lines().begin(), capture.lines().end(), [&](const LogLine& l) {
                return l.text.starts_with("dropped the torn last line") && l.text.find(file.string()) != std::string::npos;
            });
            EXPECT_EQ(warned, c.warned);
            // Both writers are called, but each file gets one record, so two kept lines become
            // three and a file with only a torn line ends with one.
            sdk.LevelStarted("2");
            AnalyticsLog::Append("missionStarted", {{"userLevel", 1}});
            const std::vector<nlohmann::json> lines = ReadJsonLines(file);
            ASSERT_EQ(lines.size(), static_cast<size_t>(std::count(c.kept.begin(), c.kept.end(), '\n')) + 1);
            EXPECT_TRUE(lines.back().contains(fileName == AnalyticsLog::fileName ? "event" : "kind"));
        }
    }
}

}  // namespace
