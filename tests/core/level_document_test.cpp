// Reading level documents: the value rules, the faults that make a level unusable, warnings,
// and the choice of the played document by skill.
#include "core/level_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/json_parser.h"
#include "core/level_files.h"

namespace {
// Two colours make 101 and 102 valid codes. These fragments carry no comma at either end; whoever
// joins them has to add it.
const std::string colors2 = R"("colorData":[{"drawCol":"PINK"},{"drawCol":"TEAL"}])";
const std::string oneSponge = R"("drawObjData":[{"xInd":0,"yInd":0,"colorCode":101}])";
// Three patterns make 0 to 2 valid codes, so the tests can use 2 as the highest accepted code and
// 3 as the first refused one.
const std::string patterns3 =
    R"("patternsENUMSData":[{"drawPattern":"STAR"},{"drawPattern":"DICE"},{"drawPattern":"SUN"}])";

// The given members must not contain colorData or patternsENUMSData themselves, or the document
// would hold those keys twice and gain a warning.
std::string withLists(const std::string& members) {
    return "{" + colors2 + "," + patterns3 + "," + members + "}";
}

// Meant for failure messages, so it also gives a text when there is no error.
std::string firstError(const LevelReadResult& read) {
    return read.errors.empty() ? std::string("(none)")
                               : read.errors[0].what + " (" + read.errors[0].where + ")";
}

// A file without text gives an empty document instead of an exception, so the test fails at its
// own check.
std::string fixture(const std::string& name) {
    return readLevelFile(std::string(DAUB_TEST_DATA) + "/levels/" + name).text.value_or("");
}
}  // namespace

TEST(LevelDocument, ReadsAFixtureWithEveryList) {
    const LevelReadResult read = readLevelDocument(fixture("valid/two_sponges.json"));
    ASSERT_TRUE(read.usable()) << firstError(read);
    EXPECT_TRUE(read.warnings.empty());
    const LevelDocument& doc = read.document;
    EXPECT_EQ(doc.grid.rows, 4);
    EXPECT_EQ(doc.grid.cols, 5);
    EXPECT_EQ(doc.grid.at(1, 3), 102);
    ASSERT_EQ(doc.sponges.size(), 2u);
    EXPECT_EQ(doc.sponges[1].row, 2);
    EXPECT_EQ(doc.sponges[1].col, 3);
    EXPECT_EQ(doc.sponges[1].patternCode, 0);  // "0", a string
    // This sponge gives no patternCode. That must stay distinct from pattern 0, which is a real
    // entry of the list.
    EXPECT_EQ(doc.sponges[0].patternCode, noPattern);
    EXPECT_EQ(doc.colors, (std::vector<ColorEnum>{ColorEnum::PINK, ColorEnum::TEAL}));
    EXPECT_EQ(doc.patterns, std::vector<PatternEnum>{PatternEnum::STAR});
    EXPECT_EQ(doc.tag, "first");
    // patternGrid() spreads the pattern entries over a grid, and cells without an entry hold
    // noPattern rather than 0.
    EXPECT_EQ(doc.patternGrid().at(1, 3), 0);
    EXPECT_EQ(doc.patternGrid().at(1, 1), noPattern);
}

// patternCode serves as the probe because each expected result, -1 to 2, is valid for three
// patterns, so the document stays usable and the value can be read back. Both 2.9 and "2.9" become
// 2, -0.5 becomes 0, and text that is no number reads as 0.
TEST(LevelDocument, IntegersAreNumbersOrDecimalTextCutTowardZero) {
    struct Case {
        const char* value;
        int expected;
    };
    for (const Case& c : {Case{"2", 2}, Case{"\"2\"", 2}, Case{"2.9", 2}, Case{"\"2.9\"", 2},
                          Case{"-0.5", 0}, Case{"\"-1\"", -1}, Case{"\"x\"", 0}}) {
        const LevelReadResult read = readLevelDocument(
            withLists(R"("gridData":[[101,101,101]],"drawObjData":[{"xInd":0,"yInd":1,)"
                      R"("colorCode":101,"patternCode":)" +
                      std::string(c.value) + "}]"));
        ASSERT_TRUE(read.usable()) << c.value << ": " << firstError(read);
        EXPECT_EQ(read.document.sponges[0].patternCode, c.expected) << c.value;
    }
}

// Breaks are dropped even inside a key, a number and a name: "grid\nData" is read as gridData,
// 10\n1 as 101 and "RE\nD" as RED. A strict JSON reader would refuse a raw line feed inside a
// string.
TEST(LevelDocument, LineBreaksAnywhereCarryNoMeaning) {
    const LevelReadResult read = readLevelDocument(
        "{\"grid\nData\":[[1,\r\n10\n1]],\"tag\":\"a\nb\",\"colorData\":[{\"drawCol\":\"RE\nD\"}],"
        "\"drawObjData\":[{\"yInd\":1,\"colorCode\":101}]}");
    ASSERT_TRUE(read.usable()) << firstError(read);
    EXPECT_EQ(read.document.grid.at(0, 1), 101);
    EXPECT_EQ(read.document.tag, "ab");
}

TEST(LevelDocument, MissingKeysAndArraysReadAsDefaults) {
    const LevelReadResult read =
        readLevelDocument(R"({"gridData":[[1,0],[3]],"drawObjData":[{}]})");
    // A sponge entry without keys has colour code 0, which is below 101.
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].where, "drawObjData[0].colorCode");
    // The document is filled in despite the error, so the defaults can still be checked on it.
    const LevelDocument& doc = read.document;
    EXPECT_EQ(doc.grid.at(1, 1), 0);  // a shorter row leaves its missing cells empty
    EXPECT_TRUE(doc.walls.empty());
    EXPECT_TRUE(doc.alternatives.empty());
    // The optional members stay unset when their key is missing, so a caller can tell that from a
    // given value. The difficulty has no such state and reads as 0.
    EXPECT_FALSE(doc.tag);
    EXPECT_FALSE(doc.tutorialInd);
    EXPECT_FALSE(doc.disableAfterFirstMove);
    EXPECT_EQ(doc.difficulty, 0);
}

// Each case has to yield exactly one error, so a fault must not cause follow-up errors. The
// misspelt "pink", for example, is reported at its name, and tile 102, which refers to that second
// entry, is not reported too.
TEST(LevelDocument, FaultsThatMakeALevelUnusableNameTheirPlace) {
    struct Case {
        std::string members;
        std::string where;
        std::string what;
    };
    // Uses both colours of colors2, so a case that shortens the colour list would also make tile
    // 102 a fault.
    const std::string grid = R"("gridData":[[101,102]])";
    const Case cases[] = {
        {R"("gridData":[[101],[101,101]])", "gridData[1]", "more than the 1 of row 0"},
        {grid + R"(,"colorData":[{"drawCol":"TEAL"},{"drawCol":"pink"}])", "colorData[1].drawCol",
         "\"pink\" names no colour"},
        {grid + R"(,"patternsENUMSData":[{"drawPattern":"star"}])",
         "patternsENUMSData[0].drawPattern", "names no pattern"},
        {grid + R"(,"drawObjData":[{"colorCode":100}])", "drawObjData[0].colorCode", "below 101"},
        {grid + R"(,"drawObjData":[{"colorCode":"103"}])", "drawObjData[0].colorCode",
         "outside the colour list (101 to 102)"},
        {grid + R"(,"drawObjData":[{"colorCode":101,"patternCode":3}])",
         "drawObjData[0].patternCode", "outside the pattern list (0 to 2, or -1 for none)"},
        {grid + R"(,"drawObjData":[{"colorCode":101,"patternCode":-2}])",
         "drawObjData[0].patternCode", "outside the pattern list"},
        {grid + R"(,"patternsData":[{"xInd":0,"yInd":2,"patternCode":0}])", "patternsData[0]",
         "outside the grid (row 0, column 2)"},
        {grid + R"(,"patternsData":[{"xInd":0,"yInd":0,"patternCode":5}])",
         "patternsData[0].patternCode", "outside the pattern list"},
        {R"("gridData":[[101,104]])", "gridData[0][1]", "tile code 104"},
        {grid + R"(,"wallData":{})", "wallData", "not an array"},
        {grid + R"(,"drawObjData":[3,{"colorCode":101}])", "drawObjData[0]", "not an object"},
        {grid + R"(,"drawObjData":[{"xInd":2147483647,"colorCode":101}])", "drawObjData[0]",
         "outside the grid (row 2147483647, column 0)"},
        {grid + R"(,"drawObjData":[{"yInd":-2147483648,"colorCode":101}])", "drawObjData[0]",
         "outside the grid (row 0, column -2147483648)"},
        {grid + R"(,"drawObjData":[{"xInd":1e300,"colorCode":101}])", "drawObjData[0]",
         "outside the grid (row 1e+300, column 0)"},
        {grid + R"(,"drawObjData":[])", "drawObjData", "the level has no sponges"},
        {grid + R"(,"drawObjData":"")", "drawObjData", "not an array"},
        {R"("gridData":[])", "gridData", "no rows"},
        {R"("gridData":[[1],7])", "gridData[1]", "not an array"},
    };
    // Adds a default list when the case does not bring its own, so the case's fault is the only
    // one in the document. The key is searched as plain text anywhere in the members. The result
    // starts with a comma, ready to be appended.
    auto unless = [](const std::string& members, const char* key, const std::string& list) {
        return members.find(key) == std::string::npos ? "," + list : std::string();
    };
    for (const Case& c : cases) {
        const std::string text = "{" + c.members + unless(c.members, "colorData", colors2) +
                                 unless(c.members, "patternsENUMSData", patterns3) +
                                 unless(c.members, "drawObjData", oneSponge) + "}";
        const LevelReadResult read = readLevelDocument(text);
        ASSERT_EQ(read.errors.size(), 1u) << text << "\n" << firstError(read);
        // The place is compared in full, the message only by a part of it, so the wording around
        // that part may change.
        EXPECT_EQ(read.errors[0].where, c.where) << text;
        EXPECT_NE(read.errors[0].what.find(c.what), std::string::npos) << read.errors[0].what;
    }
}

TEST(LevelDocument, ASyntaxErrorGivesLineAndColumn) {
    const LevelReadResult read = readLevelDocument("{\"gridData\":\n[[1,\n1 1]]}");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].where, "line 3, column 3");
    // rfind with start 0 can match at the very beginning only, so this tests the prefix.
    EXPECT_EQ(read.errors[0].what.rfind("not valid JSON: ", 0), 0u) << read.errors[0].what;
}

// In order: two sponges on one cell, a wall in row -1, the wall code 5, and a
// disableAfterFirstMove of 4 in a level with two sponges.
TEST(LevelDocument, LikelyFaultsAreAcceptedWithAWarning) {
    const LevelReadResult read = readLevelDocument(withLists(
        R"("gridData":[[101,101]],"drawObjData":[{"xInd":0,"yInd":1,"colorCode":101},)"
        R"({"xInd":0,"yInd":1,"colorCode":101}],)"
        R"("wallData":[{"xInd":-1,"yInd":0,"wallCode":3},{"xInd":0,"yInd":0,"wallCode":5}],)"
        R"("disableAfterFirstMove":4)"));
    EXPECT_TRUE(read.usable()) << firstError(read);
    std::vector<std::string> places;
    for (const DocumentIssue& warning : read.warnings) places.push_back(warning.where);
    // The order of the warnings is part of the expectation: sponges, then walls, then the single
    // value.
    EXPECT_EQ(places, (std::vector<std::string>{"drawObjData[1]", "wallData[0]",
                                                "wallData[1].wallCode", "disableAfterFirstMove"}));
}

// Values the lenient reader takes as 0 or drops, each a warning at its place; the level stays
// usable.
TEST(LevelDocument, ValuesTheReaderDropsOrReadsAsZeroAreWarnings) {
    struct Case {
        std::string members;
        std::string where;
        std::string what;
    };
    // Unlike the grid of the fault cases above, this one ends with a comma, so a case continues
    // directly with its next member.
    const std::string grid = R"("gridData":[[101,101]],)";
    // Completes a sponge entry up to, but not including, its closing brace, so a case can put one
    // more key in front. The sponge stands in column 1, on a tile, and so adds no warning of its
    // own.
    const std::string at = R"("yInd":1,"colorCode":101)";
    const Case cases[] = {
        {grid + R"("drawObjData":[{"xInd":"one",)" + at + "}]", "drawObjData[0].xInd",
         "xInd is the text \"one\", not a number; it reads as 0"},
        {grid + R"("drawObjData":[{"xInd":{},)" + at + "}]", "drawObjData[0].xInd",
         "is an object, not a number"},
        {grid + R"("drawObjData":[{"xInd":[0],)" + at + "}]", "drawObjData[0].xInd",
         "is an array, not a number"},
        {grid + R"("drawObjData":[{"xInd":null,)" + at + "}]", "drawObjData[0].xInd",
         "is null, not a number"},
        {grid + R"("drawObjData":[{"xInd":true,)" + at + "}]", "drawObjData[0].xInd",
         "is true, not a number"},
        {grid + R"("drawObjData":[{)" + at + R"(}],"disableAfterFirstMove":"first")",
         "disableAfterFirstMove", "not a number"},
        {grid + R"("drawObjData":[{)" + at + R"(}],"wallData":[{"xInd":false,"wallCode":1}])",
         "wallData[0].xInd", "is false, not a number"},
        {R"("gridData":[[101,57]],"drawObjData":[{"colorCode":101}])", "gridData[0][1]",
         "cell code 57 is no tile"},
        {R"("gridData":[[101,-3]],"drawObjData":[{"colorCode":101}])", "gridData[0][1]",
         "cell code -3 is no tile"},
        {R"("gridData":[[101,101,101],[101]],"drawObjData":[{"colorCode":101}])", "gridData[1]",
         "row 1 is shorter than row 0 (1 of its 3 cells); the missing ones read as empty (0)"},
        {R"("gridData":[[101,2]],"drawObjData":[{"yInd":1,"colorCode":101}])", "drawObjData[0]",
         "stands on a wall block (row 0, column 1)"},
        {R"("gridData":[[1,101]],"drawObjData":[{"colorCode":101}])", "drawObjData[0]",
         "stands on a border"},
        {grid + R"("drawObjData":[{"xlnd":0,)" + at + "}]", "drawObjData[0]",
         "unknown key \"xlnd\" is ignored; the nearest known key is \"xInd\""},
        {grid + R"("drawObjData":[{)" + at + R"(}],"dificulty":3)", "document",
         "the nearest known key is \"difficulty\""},
        {grid + R"("drawObjData":[{)" + at + R"(}],"wallData":[{"wallCode":1,"wallCod":1}])",
         "wallData[0]", "the nearest known key is \"wallCode\""},
        {grid + R"("drawObjData":[{"xInd":0,"xInd":0,)" + at + "}]", "drawObjData[0]",
         "key \"xInd\" is given twice in one object; the last one counts"},
        {grid + R"("drawObjData":[{)" + at + R"(}],"tag":"a","tag":"b")", "document",
         "key \"tag\" is given twice"},
        {grid + R"("drawObjData":[{)" + at + R"(}],"difficulty":4.7)", "difficulty",
         "difficulty 4.7 is not a whole number; it reads as 0"},
        {grid + R"("drawObjData":[{)" + at + R"(}],"difficulty":"4.7")", "difficulty",
         "difficulty \"4.7\" is not a whole number"},
    };
    for (const Case& c : cases) {
        // Each text is wrapped with the colour and pattern lists, so the cases need to name only
        // the members that matter to them.
        const LevelReadResult read = readLevelDocument(withLists(c.members));
        EXPECT_TRUE(read.usable()) << c.members << "\n" << firstError(read);
        // One cause gives one warning. A misspelt xlnd is reported as an unknown key, and the xInd
        // missing because of it brings no second warning.
        ASSERT_EQ(read.warnings.size(), 1u) << c.members;
        EXPECT_EQ(read.warnings[0].where, c.where) << c.members;
        EXPECT_NE(read.warnings[0].what.find(c.what), std::string::npos) << read.warnings[0].what;
    }
}

// Both sponges stand on the same cell, which is a likely fault of its own, so the warnings are
// filtered by their text. The alternative is a document inside a string, and its place is
// therefore prefixed with the path to that string.
TEST(LevelDocument, DuplicateKeysAreFoundInNestedObjectsAndAlternatives) {
    const LevelReadResult read = readLevelDocument(withLists(
        R"("gridData":[[101]],"drawObjData":[{"colorCode":101},{"colorCode":101,"colorCode":101}],)"
        R"("alternatives":[{"levelString":"{\"gridData\":[[101]],\"gridData\":[[101]],)"
        R"(\"colorData\":[{\"drawCol\":\"RED\"}],\"drawObjData\":[{\"colorCode\":101}]}"}])"));
    std::vector<std::string> places;
    for (const DocumentIssue& warning : read.warnings)
        if (warning.what.find("given twice") != std::string::npos) places.push_back(warning.where);
    EXPECT_EQ(places, (std::vector<std::string>{"alternatives[0].levelString > document",
                                                "drawObjData[1]"}));
}

// The difficulty is not cut toward zero as patternCode is: 4.7 gives 0, not 4. 4.0 is whole and
// accepted, and so are negative numbers and numbers written as text.
TEST(LevelDocument, DifficultyReadsOnlyWholeNumbers) {
    struct Case {
        const char* value;
        int expected;
    };
    for (const Case& c : {Case{"4", 4}, Case{"\"4\"", 4}, Case{"4.0", 4}, Case{"\"-2\"", -2},
                          Case{"4.7", 0}, Case{"\"4.7\"", 0}, Case{"-0.5", 0}, Case{"\"x\"", 0}}) {
        const LevelReadResult read = readLevelDocument(
            withLists(R"("gridData":[[101]],"drawObjData":[{"colorCode":101}],"difficulty":)" +
                      std::string(c.value)));
        EXPECT_EQ(read.document.difficulty, c.expected) << c.value;
    }
}

// Row 0 sets the width to 2000, and the 1000 empty rows after it make 1001 rows. Filling them up
// would take 2,002,000 cells from a text with just 2000 values, so the size has to be checked
// before the grid is made.
TEST(LevelDocument, TooLargeGridsAreRefusedBeforeTheyAreMade) {
    std::string text = R"({"gridData":[[1)";
    for (int c = 1; c < 2000; ++c) text += ",1";
    text += "]";
    for (int r = 0; r < 1000; ++r) text += ",[]";
    text += "]}";
    const LevelReadResult read = readLevelDocument(text);
    ASSERT_FALSE(read.usable());
    EXPECT_EQ(read.errors[0].where, "gridData");
    // No cells at all shows that the grid was refused before it was allocated, not cut down
    // afterwards.
    EXPECT_EQ(read.document.grid.cells.size(), 0u);
}

// ParseLevelData does not judge the rows: the short one is filled with zeros, and the 8 beyond row
// 0's width of 3 is dropped. readLevelDocument reports such a longer row as an error instead.
TEST(ParseLevelData, GivesOneRowPerEntryAndRowZerosWidth) {
    const Json tree = readJson(R"({"gridData":[[1,2,3],[4],[5,6,7,8]]})").value;
    const IntGrid grid = JsonParser::ParseLevelData(tree);
    EXPECT_EQ(grid, (IntGrid{3, 3, {1, 2, 3, 4, 0, 0, 5, 6, 7}}));
}

// Skill n plays alternative n, counted from 1; skill 0, a negative skill and one beyond the list
// play the base. The width and the tutorial index tell the two apart, as the alternative has 4
// columns and no tutorialInd.
TEST(PlayedDocument, AlternativesAreChosenBySkill) {
    const std::string base = fixture("valid/with_alternative.json");
    struct Case {
        int skill;
        int expectedCols;
        bool tutorial;
    };
    // Skill 2 asks for a second alternative that the level does not have: the base is played.
    for (const Case& c :
         {Case{0, 3, true}, Case{1, 4, false}, Case{2, 3, true}, Case{-1, 3, true}}) {
        const LevelReadResult read = readPlayedDocument(base, c.skill);
        ASSERT_TRUE(read.usable()) << firstError(read);
        EXPECT_EQ(read.document.grid.cols, c.expectedCols) << c.skill;
        EXPECT_EQ(read.document.tutorialInd.has_value(), c.tutorial) << c.skill;
    }
    const LevelReadResult alternative = readPlayedDocument(base, 1);
    // An alternative is a complete document with its own colours and sponges, so nothing of the
    // base is mixed in.
    EXPECT_EQ(alternative.document.colors, std::vector<ColorEnum>{ColorEnum::GOLD});
    EXPECT_EQ(alternative.document.sponges[0].col, 2);
}

TEST(PlayedDocument, WithoutAlternativesEverySkillPlaysTheBase) {
    const std::string base = fixture("valid/two_sponges.json");
    for (int skill : {0, 1}) {
        const LevelReadResult read = readLevelDocument(base);
        // The base text must come back character for character, not as a rewritten document.
        EXPECT_EQ(playedDocumentText(base, read.document, skill), base);
        EXPECT_EQ(readPlayedDocument(base, skill).document.grid.rows, 4);
    }
}

// The colour name "Red" is wrong because names are matched with their case. No skill is given, so
// the alternative is checked along with the base, whether or not it would be played.
TEST(PlayedDocument, AnAlternativesFaultIsAFaultOfTheLevel) {
    const LevelReadResult read = readLevelDocument(
        R"({"gridData":[[101]],"colorData":[{"drawCol":"RED"}],"drawObjData":[{"colorCode":101}],)"
        R"("alternatives":[{"levelString":"{\"gridData\":[[101]],\"colorData\":[{\"drawCol\":\"Red\"}],)"
        R"(\"drawObjData\":[{\"colorCode\":101}]}"}]})");
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].where, "alternatives[0].levelString > colorData[0].drawCol");
}

TEST(MalformedCorpus, EveryDocumentIsRefusedWithAReason) {
    const auto files = levelFilesIn(std::string(DAUB_TEST_DATA) + "/levels/malformed").files;
    // Guards the loop below, which would pass without checking anything if the folder were empty
    // or not found.
    ASSERT_GE(files.size(), 20u);
    for (const std::filesystem::path& file : files) {
        // value() throws when the file gave no text, so an unreadable file cannot pass as a
        // refused document.
        const LevelReadResult read = readLevelDocument(readLevelFile(file).text.value());
        ASSERT_FALSE(read.usable()) << file;
        EXPECT_FALSE(read.errors[0].what.empty()) << file;
        // Both parts of the first error must be filled, since the reason alone would not tell the
        // editor of a level where to look.
        EXPECT_FALSE(read.errors[0].where.empty()) << file;
    }
}
