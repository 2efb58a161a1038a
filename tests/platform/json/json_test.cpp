/*
 * Pins down how JSON is read, written and turned into integers. Reading tolerates line breaks
 * anywhere, even inside strings, and reports errors with a line and column rather than by
 * throwing. Writing is compact and keeps members in order, so text that is read and written again
 * changes only in its blanks, number forms, escapes and repeated names. Integer reading never
 * fails: what is no number counts as 0 and what is too large is clamped.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// A failed read is recorded without ending the test, and the discarded value is returned.
Json read(std::string_view text) {
    JsonReadResult result = readJson(text);
    EXPECT_TRUE(result) << result.error;
    return result.value;
}

// The breaks inside the string value and inside the key "t\r\nag" vanish as well, although strict
// JSON forbids raw line breaks in strings.
TEST(ReadJson, SkipsLineFeedsAndCarriageReturnsEverywhere) {
    const Json doc =
        read("{\"a\":\r\n[1,\n2],\"levelString\":\"ab\ncd\r\nef\",\"t\r\nag\":\"x\"}\n");
    EXPECT_EQ(doc["a"], Json::parse("[1,2]"));
    EXPECT_EQ(doc["levelString"], "abcdef");
    EXPECT_EQ(doc["tag"], "x");
}

TEST(ReadJson, ReadsADocumentWhoseEmbeddedDocumentWasBrokenAcrossLines) {
    // The board's tagging puts a line feed after every "]," and "},", inside string values too.
    const Json doc = read(
        "{\"alternatives\":[{\"levelString\":\"{\\\"gridData\\\":[[1,2],\n[3,4]],\n"
        "\\\"tag\\\":\\\"t\\\"}\",\"break\":\"!\"}],\n\"tag\":\"new\"}");
    // The string is itself a document, so it goes through the same reader a second time; its own
    // line breaks were already dropped by the first read.
    const Json inner = read(doc["alternatives"][0]["levelString"].get<std::string>());
    EXPECT_EQ(inner["gridData"], Json::parse("[[1,2],[3,4]]"));
    EXPECT_EQ(inner["tag"], "t");
}

// The author's place for a name, the author's last word for its value, at any depth.
TEST(ReadJson, ANameGivenTwiceKeepsItsFirstPlaceAndItsLastValue) {
    const Json doc = read(R"({"a":1,"b":{"x":[1],"y":2,"x":[3]},"a":4,"c":[{"d":5,"d":6}]})");
    EXPECT_EQ(writeCompact(doc), R"({"a":4,"b":{"x":[3],"y":2},"c":[{"d":6}]})");
}

TEST(ReadJson, ReportsWhereASyntaxErrorStandsInTheOriginalLines) {
    const JsonReadResult result = readJson("{\"a\":1,\r\n\"b\":[1,,2]}");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.value.is_discarded());
    EXPECT_EQ(result.line, 2u);
    // Column 8 of the second line is the second comma in "[1,,2]"; the dropped line break must
    // still count for the position.
    EXPECT_EQ(result.column, 8u);
    EXPECT_EQ(result.error.rfind("line 2, column 8: syntax error", 0), 0u) << result.error;
}

TEST(ReadJson, ReportsTextThatEndsTooEarlyAtItsEnd) {
    const JsonReadResult result = readJson("{\"a\":\n[1,\n");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.line, 3u);
    EXPECT_EQ(result.column, 1u);
}

TEST(ReadJson, RefusesBadTextWithoutThrowing) {
    // Besides broken syntax, the list has a number too large for a double and bytes that are not
    // UTF-8.
    for (std::string_view text :
         {"", "   ", "{\"a\":1} x", "{\"a\":1e400}", "\"\xff\xfe\"", "{'a':1}", "[1,2"}) {
        JsonReadResult result;
        EXPECT_NO_THROW(result = readJson(text)) << text;
        EXPECT_FALSE(result) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        // The JSON library starts its exception messages with this tag, which must not leak into
        // the reported error.
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

TEST(ReadJson, RefusesNestingDeepEnoughToExhaustTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const JsonReadResult result = readJson(deep);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("nested"), std::string::npos) << result.error;
    // All brackets stand on one line, so the column is the number of the bracket refused: the
    // 257th.
    EXPECT_EQ(result.column, 257u);

    const std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(readJson(fine));
}

TEST(ReadJson, BracketsInsideStringsDoNotCountAsNesting) {
    // The escaped quote does not end the string; the plain one after it does. A thousand brackets
    // would be far too deep if they counted.
    EXPECT_TRUE(readJson("[\"" + std::string(1000, '[') + "\\\"" + "\"]"));
}

TEST(WriteCompact, WritesNoBlanksAndTheUsualEscapes) {
    Json doc;
    doc["gridData"] = Json::parse("[[0, 1], [101, 2]]");
    doc["levelString"] = "{\"tag\":\"a\"}";
    doc["tag"] = "line\nbreak\ttab\\";
    doc["none"] = nullptr;
    doc["flag"] = true;
    EXPECT_EQ(writeCompact(doc), R"({"gridData":[[0,1],[101,2]],"levelString":"{\"tag\":\"a\"}",)"
                                 R"("tag":"line\nbreak\ttab\\","none":null,"flag":true})");
}

TEST(WriteCompact, WritesWholeFloatsAsIntegersAndKeepsFractions) {
    // Negative zero loses its sign, while 1e300 is whole but far beyond any integer type and keeps
    // its exponent.
    const Json values = {2.0, -0.0, 101.0, 0.5, -3.25, 1e300, -7, 12345678901234};
    EXPECT_EQ(writeCompact(values), "[2,0,101,0.5,-3.25,1e+300,-7,12345678901234]");
}

TEST(WriteCompact, KeepsNonAsciiTextAsUtf8) {
    const Json doc = read("{\"tag\":\"Caf\\u00e9 \xe2\x9c\x93\",\"\xc3\xbc\":1}");
    EXPECT_EQ(writeCompact(doc), "{\"tag\":\"Caf\xc3\xa9 \xe2\x9c\x93\",\"\xc3\xbc\":1}");
}

TEST(WriteCompact, ReplacesInvalidUtf8InsteadOfThrowing) {
    const Json doc = {{"tag", std::string("a\xff")}};
    // The bytes ef bf bd are U+FFFD, the replacement character, standing in for the lone ff.
    EXPECT_EQ(writeCompact(doc), "{\"tag\":\"a\xef\xbf\xbd\"}");
}

TEST(WriteCompact, ReplacedMembersKeepTheirPlaceAndNewOnesGoLast) {
    Json doc = read(R"({"gridData":[[1]],"tag":"old","alternatives":[]})");
    doc["tag"] = "new";
    doc["alternatives"].push_back({{"difficulty", 2}, {"levelString", "x"}, {"break", "!"}});
    doc["extra"] = 1;
    EXPECT_EQ(writeCompact(doc), R"({"gridData":[[1]],"tag":"new","alternatives":[{"difficulty":2,)"
                                 R"("levelString":"x","break":"!"}],"extra":1})");
}

TEST(WriteCompact, ReadsBackToTheSameTree) {
    const Json doc = read(R"({"b":[1,-2.5,"x\"y",null,{"z":[]}],"a":{"c":false}})");
    EXPECT_EQ(read(writeCompact(doc)), doc);
}

// The value is raw JSON text, so an entry with inner quotes tests a string and one without tests a
// number or another type.
struct IntCase {
    const char* valueText;
    int expected;
};

TEST(ReadInt, FollowsTheIntegerRule) {
    // Fractions are cut toward zero, so -4.7 gives -4. A string must be a plain decimal as a
    // whole: "12abc", " 12" and "1e3" give 0 rather than a leading part. Values past either end of
    // int stop at that end, including 18446744073709551615, which a signed 64-bit conversion would
    // turn into -1.
    const IntCase cases[] = {
        {"12", 12},
        {"-3", -3},
        {"4.7", 4},
        {"-4.7", -4},
        {"0.99", 0},
        {"\"12\"", 12},
        {"\"-3\"", -3},
        {"\"4.7\"", 4},
        {"\"-4.7\"", -4},
        {"\"+5\"", 5},
        {"\"007\"", 7},
        {"\".5\"", 0},
        {"\"abc\"", 0},
        {"\"\"", 0},
        {"\"-\"", 0},
        {"\".\"", 0},
        {"\"12abc\"", 0},
        {"\" 12\"", 0},
        {"\"1e3\"", 0},
        {"\"1.2.3\"", 0},
        {"null", 0},
        {"true", 0},
        {"[1]", 0},
        {"{\"v\":1}", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"1e20", INT_MAX},
        {"-1e20", INT_MIN},
        {"18446744073709551615", INT_MAX},
        {"-9223372036854775808", INT_MIN},
        {"\"99999999999999999999999\"", INT_MAX},
        {"\"-99999999999999999999999\"", INT_MIN},
        {"\"2147483648.9\"", INT_MAX},
    };
    for (const IntCase& c : cases) {
        // Wrapping the value in an object lets the same case go through both forms, lookup by key
        // and direct value.
        const Json object = read(std::string("{\"v\":") + c.valueText + "}");
        EXPECT_EQ(readInt(object, "v"), c.expected) << c.valueText;
        EXPECT_EQ(readInt(object["v"]), c.expected) << c.valueText;
    }
}

TEST(ReadInt, MissingKeysAndNonObjectsReadAsZero) {
    const Json object = read(R"({"V":5,"list":[3,"4"]})");
    EXPECT_EQ(readInt(object, "v"), 0);
    EXPECT_EQ(readInt(object, "V"), 5);
    // A lookup by key in an array gives 0 instead of throwing.
    EXPECT_EQ(readInt(object["list"], "V"), 0);
    EXPECT_EQ(readInt(object["list"][1]), 4);
    // NaN is neither above nor below any limit, so clamping alone would not catch it, and
    // converting it to int is undefined in C++.
    EXPECT_EQ(readInt(Json(std::nan(""))), 0);
}

}  // namespace
