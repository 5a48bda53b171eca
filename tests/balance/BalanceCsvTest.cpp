/*
 * Takes balance rows through their CSV text and back. One test compares whole rows after a write
 * and a read, one fixes the exact header and number format, and one feeds Read broken text and
 * expects it to fail with the line at fault.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "BalanceCsv.h"

TEST(BalanceCsvTest, RowsComeBackAsWritten) {
    // The seconds have at most one decimal and the stress at most two, which is all the text
    // keeps. A value such as 23.54 would come back rounded and the rows would differ.
    const std::vector<BalanceRow> rows = {
        {"control", 1, 1, "plain", "won", 23.5, 0.81, 20, 4},
        {"moreFail", 12, 3, "human", "lost", 101.2, 1.0, 7, 2},
        {"moreFail", 13, 3, "human", "stuck", 600.0, 0.35, 0, 0},
    };
    std::stringstream text;
    BalanceCsv::Write(rows, text);
    std::string error;
    const auto read = BalanceCsv::Read(text, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, rows);
}

TEST(BalanceCsvTest, ColumnsAreTheDocumentedOnesInOrder) {
    std::stringstream text;
    // 4.25 is exact in binary, so it lies halfway between 4.2 and 4.3, and the tie goes to the
    // even digit.
    BalanceCsv::Write({{"arpu", 2, 7, "human", "lost", 4.25, 0.5, 5, 1}}, text);
    std::string header, row;
    std::getline(text, header);
    std::getline(text, row);
    EXPECT_EQ(header, "list,stage,seed,bot,result,game_seconds,peak_stress,gold,treatments");
    // Seconds to a tenth, stress to a hundredth.
    EXPECT_EQ(row, "arpu,2,7,human,lost,4.2,0.50,5,1");
}

TEST(BalanceCsvTest, ABadLineIsNamed) {
    const std::string header = "list,stage,seed,bot,result,game_seconds,peak_stress,gold,treatments\n";
    const struct {
        std::string text;
        std::string where;
    } cases[] = {
        {"stage,list\n", "line 1"},
        {header + "control,1,1,plain,won,1.0,0.1,1,1\ncontrol,0,1,plain,won,1.0,0.1,1,1\n", "line 3"},
        {header + "control,1,1,robot,won,1.0,0.1,1,1\n", "line 2"},
        {header + "control,1,1,plain,draw,1.0,0.1,1,1\n", "line 2"},
        {header + "control,1,1,plain,won,fast,0.1,1,1\n", "line 2"},
        {header + "control,1,1,plain,won,1.0,0.1,1\n", "line 2"},
        {header + ",1,1,plain,won,1.0,0.1,1,1\n", "line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::stringstream text(c.text);
        std::string error;
        EXPECT_FALSE(BalanceCsv::Read(text, &error));
        EXPECT_EQ(error.rfind(c.where + ":", 0), 0u) << error;
    }
}
