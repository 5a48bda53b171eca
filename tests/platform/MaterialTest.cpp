/*
 * Checks that a material stores colors and floats under property names, answers unknown names with
 * defaults, and writes its name as a quoted string for traces.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace {

TEST(Material, KeepsColorAndFloatPropertiesByName) {
    Material material("Enamel");
    material.SetColor("_Color", Color(1, 0.5f, 0.25f, 1));
    // The second write to the same name replaces the first.
    material.SetColor("_Color", Color::red);
    material.SetFloat("_Blink", 0.75f);
    EXPECT_EQ(material.GetColor("_Color"), Color::red);
    EXPECT_FLOAT_EQ(material.GetFloat("_Blink"), 0.75f);
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_TRUE(material.HasProperty("_Blink"));
    EXPECT_FALSE(material.HasProperty("_Gloss"));
}

// Properties are read every frame, so a missing one is quietly the default rather than a log line.
TEST(Material, MissingPropertyReadsAsDefaultWithoutLogging) {
    LogCapture capture;
    Material material("Enamel");
    material.SetFloat("_Blink", 1);
    // "_Blink" exists, but as a float; asked for as a color it counts as missing.
    EXPECT_EQ(material.GetColor("_Blink"), Color{});
    EXPECT_FLOAT_EQ(material.GetFloat("_Gloss"), 0);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(Material, TraceNamesItByName) {
    Material material("Gold \"24k\"");
    std::string out;
    material.WriteTrace(out);
    // The output includes the surrounding quotes, and quotes inside the name are escaped with a
    // backslash.
    EXPECT_EQ(out, R"("Gold \"24k\"")");
}

}  // namespace
