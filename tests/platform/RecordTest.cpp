/*
 * Tests how plain structs and enums are described by macros and carried to and from JSON. A
 * struct's field list drives ForEachField and supplies the JSON keys and the names in error
 * messages, while a FieldCodec specialisation teaches the same machinery a further type. The tests
 * go from visiting fields and naming enum values to a full round trip, then to partial input and
 * to refused input, which must leave the record as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/Enum.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/Record.h"

// Values count up from 0, so Cherry is 1 and 3 is the first number past the end.
enum class Flavor { Mint, Cherry, Bubblegum };
MOLAR_ENUM_NAMES(Flavor, Mint, Cherry, Bubblegum)

enum class Key { Escape = 27, E = 101 };
// The values are given beside the names because they leave gaps: 28 follows Escape's 27 but
// belongs to no enumerator and must be refused.
MOLAR_ENUM_VALUES(Key, (Escape, 27), (E, 101))

struct Nested {
    int count = 0;
    std::string label = "none";
    bool operator==(const Nested&) const = default;
    MOLAR_FIELDS(Nested, count, label)
};

// A type outside the built-in ones, added the way engine headers add Vector3 or Color.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point&) const = default;
};

template <>
struct FieldCodec<Point> {
    // Two numbers in braces become a JSON array; nlohmann builds an object only when each element
    // is a pair that starts with a string.
    static nlohmann::json Write(const Point& point) { return {point.x, point.y}; }
    static bool Read(const nlohmann::json& json, Point& point, FieldReader& reader) {
        // The order matters: the type and size are checked before json[0] and json[1] are touched,
        // since indexing a const array past its end is undefined.
        if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
            // The text passed here ends up in the message, as in "point: expected [x, y] but got
            // [1]", and the point is not written on this path.
            return reader.Expected("[x, y]", json);
        }
        point = {json[0].get<float>(), json[1].get<float>()};
        return true;
    }
};

// Holds one member for each kind of value the codec is tested with, nested lists included. A new
// field also has to be added to the list below, the count of 13, the expected names and the
// unknown-field message.
struct Everything {
    bool flag = false;
    int number = 7;
    float ratio = 0.5f;
    std::string text;
    Flavor flavor = Flavor::Mint;
    Key key = Key::Escape;
    std::vector<int> numbers;
    // The elements of vector<bool> are proxies, not real bool references, so code that binds each
    // element to a bool& does not work for it.
    std::vector<bool> switches;
    std::vector<Flavor> flavors;
    Nested nested;
    std::vector<Nested> nestedList;
    std::vector<std::vector<std::string>> grid;
    Point point;
    bool operator==(const Everything&) const = default;
    MOLAR_FIELDS(Everything, flag, number, ratio, text, flavor, key, numbers, switches, flavors, nested,
                 nestedList, grid, point)
};

static_assert(Record<Everything> && Record<Nested> && !Record<int>);
static_assert(FieldCount<Everything>() == 13);

TEST(RecordTest, ForEachFieldVisitsEveryFieldInDeclarationOrderAndCanWrite) {
    Everything record;
    std::vector<std::string> names;
    ForEachField(record, [&](const char* name, auto& member) {
        names.push_back(name);
        // Only number is a plain int, so only it changes. The test is made at compile time because
        // assigning 42 to a vector member would not compile.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, int>) member = 42;
    });
    EXPECT_EQ(names,
              (std::vector<std::string>{"flag", "number", "ratio", "text", "flavor", "key", "numbers",
                                        "switches", "flavors", "nested", "nestedList", "grid", "point"}));
    EXPECT_EQ(record.number, 42);

    const Everything& constRecord = record;
    int visited = 0;
    ForEachField(constRecord, [&](const char*, const auto&) { ++visited; });
    EXPECT_EQ(visited, 13);
}

TEST(RecordTest, EnumNamesAndParseCoverBothDeclarationForms) {
    EXPECT_EQ(EnumName(Flavor::Cherry), "Cherry");
    EXPECT_EQ(EnumName(Flavor::Bubblegum), "Bubblegum");
    // One past the last value and one below the first both give an empty name instead of reading
    // outside the names.
    EXPECT_EQ(EnumName(static_cast<Flavor>(3)), "");
    EXPECT_EQ(EnumName(static_cast<Flavor>(-1)), "");
    EXPECT_EQ(EnumName(Key::E), "E");
    EXPECT_EQ(EnumName(static_cast<Key>(1)), "");

    Flavor flavor = Flavor::Mint;
    EXPECT_TRUE(ParseEnum("Bubblegum", flavor));
    EXPECT_EQ(flavor, Flavor::Bubblegum);
    // Matching is case-sensitive, and a failed parse leaves the output as it was, which is why
    // Bubblegum is still expected afterwards.
    EXPECT_FALSE(ParseEnum("mint", flavor));
    EXPECT_EQ(flavor, Flavor::Bubblegum);
    Key key = Key::Escape;
    EXPECT_TRUE(ParseEnum("E", key));
    EXPECT_EQ(key, Key::E);
}

TEST(RecordTest, ToJsonThenFromJsonGivesAnEqualRecord) {
    Everything written;
    written.flag = true;
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    written.number = -2147483647 - 1;
    written.ratio = 0.1f;
    // A two-byte UTF-8 character and embedded quotes check that text survives JSON escaping.
    written.text = "h\xC3\xA9llo \"quoted\"";
    written.flavor = Flavor::Bubblegum;
    written.key = Key::E;
    written.numbers = {1, -2, 2147483647};
    written.switches = {true, false, true};
    written.flavors = {Flavor::Cherry, Flavor::Mint};
    written.nested = {3, "three"};
    written.nestedList = {{1, "a"}, {2, ""}};
    written.grid = {{"x", "y"}, {}};
    written.point = {1.5f, -2.0f};

    nlohmann::json json = ToJson(written);
    EXPECT_EQ(json["flavor"], "Bubblegum");
    EXPECT_EQ(json["key"], "E");
    EXPECT_EQ(json["flavors"], nlohmann::json::parse(R"(["Cherry", "Mint"])"));
    EXPECT_EQ(json["nested"], nlohmann::json::parse(R"({"count": 3, "label": "three"})"));
    // Widening 0.1f to double would print 0.10000000149011612, so the ratio has to be written with
    // the short digits of the float.
    EXPECT_EQ(json["ratio"].dump(), "0.1");
    EXPECT_EQ(json["point"], nlohmann::json::parse("[1.5, -2.0]"));

    Everything read;
    std::string error;
    // Going through dump and parse tests the actual text, not just the values held in memory.
    ASSERT_TRUE(FromJson(nlohmann::json::parse(json.dump()), read, &error)) << error;
    EXPECT_EQ(read, written);
}

TEST(RecordTest, MissingFieldsKeepDefaultsAndLooseButExactValuesAreAccepted) {
    Everything record;
    std::string error;
    // Enums may be given by number, so 1 reads as Cherry and 101 as E, and the whole number 2 is
    // accepted for a float.
    ASSERT_TRUE(FromJson(nlohmann::json::parse(R"({"flavor": 1, "key": 101, "ratio": 2, "number": -5})"),
                         record, &error))
        << error;
    EXPECT_EQ(record.flavor, Flavor::Cherry);
    EXPECT_EQ(record.key, Key::E);
    EXPECT_EQ(record.ratio, 2.0f);
    EXPECT_EQ(record.number, -5);
    EXPECT_EQ(record.nested.label, "none");
    EXPECT_FALSE(record.flag);
}

TEST(RecordTest, BadValuesNameTheFieldPathAndWhatWasExpectedAndLeaveTheRecordUnchanged) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each message starts with the path to the bad value, such as nestedList[1].count, or with no
    // path when the root itself is wrong. The numeric cases sit at the limits: 2147483648 is one
    // above the largest int, 1e300 is beyond a float's range, and 3.0 is refused for an int
    // although it is whole.
    const Case cases[] = {
        {R"({"number": "3"})", R"(number: expected an integer but got "3")"},
        {R"({"number": 3.5})", "number: expected an integer but got 3.5"},
        {R"({"number": 3.0})", "number: expected an integer but got 3.0"},
        {R"({"number": 2147483648})", "number: expected a 32-bit integer but got 2147483648"},
        {R"({"number": -2147483649})", "number: expected a 32-bit integer but got -2147483649"},
        {R"({"flag": "true"})", R"(flag: expected a boolean but got "true")"},
        {R"({"ratio": "1"})", R"(ratio: expected a number but got "1")"},
        {R"({"ratio": 1e300})", "ratio: expected a float but got 1e+300"},
        {R"({"text": 4})", "text: expected a string but got 4"},
        {R"({"flavor": "Minty"})", R"(flavor: expected one of Mint, Cherry, Bubblegum but got "Minty")"},
        {R"({"flavor": 3})", "flavor: expected one of Mint, Cherry, Bubblegum but got 3"},
        {R"({"key": 28})", "key: expected one of Escape, E but got 28"},
        {R"({"numbers": 1})", "numbers: expected an array but got 1"},
        {R"({"switches": [true, 0]})", "switches[1]: expected a boolean but got 0"},
        {R"({"nestedList": [{"count": 1}, {"count": "x"}]})",
         R"(nestedList[1].count: expected an integer but got "x")"},
        {R"({"grid": [["a"], [1]]})", "grid[1][0]: expected a string but got 1"},
        {R"({"nested": {"lable": "x"}})", "nested.lable: unknown field; expected one of count, label"},
        {R"({"number": 1, "numbres": []})",
         "numbres: unknown field; expected one of flag, number, ratio, text, flavor, key, numbers, switches, "
         "flavors, nested, nestedList, grid, point"},
        {R"({"point": [1]})", "point: expected [x, y] but got [1]"},
        {"5", "expected an object but got 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Everything record;
        // 11 differs from the default 7 and from the valid 1 that comes with the misspelt numbres,
        // so both a reset and a half-applied read would show.
        record.number = 11;
        std::string error;
        EXPECT_FALSE(FromJson(nlohmann::json::parse(c.json), record, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(record.number, 11);
    }
}
