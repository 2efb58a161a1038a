// Writing documents as the editor saves and the board tags them, and reading them back.
#include "core/level_document_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Covers the choices the writer has to make: walls out of row order, one sponge with a pattern and
// one without, and no pattern entries for cells.
LevelDocument smallLevel() {
    LevelDocument doc;
    doc.grid = {2, 2, {1, 101, 101, 102}};
    doc.walls = {{1, 1, 4}, {0, 1, 2}};  // written row by row
    doc.sponges = {{1, 0, 101, 0}, {1, 1, 102, noPattern}};
    doc.colors = {ColorEnum::RED, ColorEnum::BLUE_LIGHT};
    doc.patterns = {PatternEnum::STAR};
    return doc;
}

// A parse failure is recorded as a test failure with the parser's message, and the caller still
// gets a value to go on with.
Json read(const std::string& text) {
    const JsonReadResult result = readJson(text);
    EXPECT_TRUE(result) << result.error;
    return result.value;
}
}  // namespace

TEST(LevelDocumentWriter, TheEditorsSaveLaysOutRowsEntriesAndAlternatives) {
    Json level = levelJson(smallLevel());
    // The alternatives are added by the caller. Even an empty list is written, and the empty line
    // before it in the expected text is where a tag would stand. The second sponge has noPattern,
    // so its patternCode is left out.
    level["alternatives"] = Json::array();
    EXPECT_EQ(saveLayout(level),
              "{\"gridData\":[[1,101],\n"
              "[101,102]],\n"
              "\"wallData\":[{\"xInd\":0,\"yInd\":1,\"wallCode\":2},\n"
              "{\"xInd\":1,\"yInd\":1,\"wallCode\":4}],\n"
              "\"patternsData\":[],\n"
              "\"drawObjData\":[{\"xInd\":1,\"yInd\":0,\"colorCode\":101,\"patternCode\":0},\n"
              "{\"xInd\":1,\"yInd\":1,\"colorCode\":102}],\n"
              "\"colorData\":[{\"drawCol\":\"RED\",\"colorCode\":101},\n"
              "{\"drawCol\":\"BLUE_LIGHT\",\"colorCode\":102}],\n"
              "\"patternsENUMSData\":[{\"drawPattern\":\"STAR\",\"patternCode\":0}],\n"
              "\n"
              "\"alternatives\":[]}");
}

TEST(LevelDocumentWriter, ASavedDocumentWithAlternativesReadsBackUnchanged) {
    LevelDocument base = smallLevel();
    base.tag = "garden";
    Json level = levelJson(base);
    const std::string alternative = writeCompact(levelJson(smallLevel()));
    level["alternatives"] =
        Json::array({alternativeEntry(1, alternative), alternativeEntry(2, alternative)});
    const std::string text = saveLayout(level);

    EXPECT_NE(text.find("\"tag\":\"garden\",\n\"alternatives\":[{\"difficulty\":1,"),
              std::string::npos);
    EXPECT_NE(text.find("\"break\":\"!\"}\n,{\"difficulty\":2"), std::string::npos);
    // The last 15 characters are the end mark of the last entry, a line feed and the two closing
    // brackets.
    EXPECT_EQ(text.substr(text.size() - 15), "\"break\":\"!\"}\n]}");
    // The layout may add line feeds but must not change a value, so parsing the text gives the
    // same tree again.
    EXPECT_EQ(read(text), level);
    const LevelReadResult reread = readLevelDocument(text);
    ASSERT_TRUE(reread.usable());
    ASSERT_EQ(reread.document.alternatives.size(), 2u);
    EXPECT_EQ(reread.document.alternatives[1].levelString, alternative);
    EXPECT_EQ(reread.document.alternatives[1].difficulty, 2);
    // The wall of row 0 comes first after reading back, although smallLevel() lists it second.
    EXPECT_EQ(reread.document.walls[0].wallCode, 2);
}

TEST(LevelDocumentWriter, TaggingAppendsANewTagAfterAlternativesAndKeepsAnOldOnesPlace) {
    Json level = levelJson(smallLevel());
    level["alternatives"] =
        Json::array({alternativeEntry(0, writeCompact(levelJson(smallLevel())))});
    const Json untagged = level;

    // The JSON object keeps its keys in insertion order. A new key therefore lands at the end,
    // while assigning to an existing one, as further down, leaves it where it was.
    level["tag"] = "sea";
    EXPECT_EQ(std::prev(level.end()).key(), "tag");
    const std::string tagged = tagLayout(level);
    // The line feeds land inside the alternative's levelString too.
    EXPECT_NE(tagged.find("\"levelString\":\"{\\\"gridData\\\":[[1,101],\n"), std::string::npos);
    const LevelReadResult reread = readLevelDocument(tagged);
    ASSERT_TRUE(reread.usable());
    EXPECT_EQ(reread.document.tag, "sea");
    // Reading drops the line feeds that the layout put inside the string, so the alternative's
    // text matches the untagged one again.
    EXPECT_EQ(reread.document.alternatives[0].levelString,
              untagged["alternatives"][0]["levelString"].get<std::string>());

    LevelDocument withTag = smallLevel();
    withTag.tag = "old";
    Json inPlace = levelJson(withTag);
    inPlace["alternatives"] = Json::array();
    inPlace["tag"] = "new";
    EXPECT_EQ(std::prev(inPlace.end()).key(), "alternatives");
}

TEST(LevelDocumentWriter, AnEmptyTagIsNotWritten) {
    LevelDocument doc = smallLevel();
    // The tag is set but empty, which must be written the same way as no tag at all.
    doc.tag = "";
    EXPECT_FALSE(levelJson(doc).contains("tag"));
}
