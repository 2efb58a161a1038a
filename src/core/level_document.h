#pragma once
// Level documents: the typed content of one level's JSON text, the reader that checks it, and the
// choice of the played document (the base, or an alternative for a skilled player).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue_enums.h"
#include "core/int_grid.h"
#include "platform/json/json.h"

// Cell codes of "gridData"; codes 4 to 100 and negative ones are empty cells too.
namespace CellCode {
inline constexpr int empty = 0;
inline constexpr int border = 1;
inline constexpr int wallBlock = 2;
inline constexpr int unpaintable = 3;
inline constexpr int firstColor = 101;  // 101 + i: a tile whose goal is colour i of the list
}  // namespace CellCode

// The place in a list of `count` colours of the colour that `code` names (101 + place); none when
// it names none. It compares before it subtracts, so that any int from a document is safe.
std::optional<std::size_t> colorPlace(int code, std::size_t count);

inline constexpr int noPattern = -1;
// Sponges are numbered into 16 bits by the logical board.
inline constexpr int maxSponges = 65535;
// The game's scenes build nodes for every cell, and past this side a level takes seconds a frame;
// it is also the editor's largest new level. The analysis commands read grids up to maxGridCells.
inline constexpr int maxSceneSide = 30;

struct SpongeData {
    int row = 0;  // "xInd"
    int col = 0;  // "yInd"
    int colorCode = 0;
    int patternCode = noPattern;
};

struct EdgeWallData {
    int row = 0;
    int col = 0;
    int wallCode = 0;  // 1 far, 2 right, 3 near, 4 left edge; others stand on the cell's centre
};

struct GoalPatternData {
    int row = 0;
    int col = 0;
    int patternCode = noPattern;
};

struct AlternativeData {
    int difficulty = 0;
    std::string levelString;
};

struct LevelDocument {
    IntGrid grid;
    std::vector<SpongeData> sponges;  // "drawObjData"; the position is the sponge's number
    std::vector<EdgeWallData> walls;  // "wallData"
    std::vector<GoalPatternData> goalPatterns;  // "patternsData"
    std::vector<ColorEnum> colors;              // "colorData": colour code 101 + i is colors[i]
    std::vector<PatternEnum> patterns;  // "patternsENUMSData": pattern index i is patterns[i]
    std::optional<std::string> tag;
    std::vector<AlternativeData> alternatives;
    std::optional<int> tutorialInd;
    int maxTutorialSeqInd = 0;
    std::optional<int> disableAfterFirstMove;
    int difficulty = 0;

    // Goal pattern index of every cell, noPattern where none is given.
    IntGrid patternGrid() const;
};

// One thing wrong with a document: what, and where ("colorData[2].drawCol", "line 3, column 7").
struct DocumentIssue {
    std::string what;
    std::string where;
};
// An issue of one cell of "gridData" (of the document or of an alternative): a cell that is no
// whole number or no tile, which a strict check counts as an error.
bool isCellIssue(const DocumentIssue& issue);

struct LevelReadResult {
    LevelDocument document;               // as much as could be read
    std::vector<DocumentIssue> errors;    // any error makes the level unusable
    std::vector<DocumentIssue> warnings;  // accepted as they are, but likely a fault
    bool json = true;                     // false: the text is not JSON, so nothing could be read
    bool usable() const { return errors.empty(); }
};

// Reads and checks a document, its alternatives included. Never throws, whatever the text.
LevelReadResult readLevelDocument(std::string_view text);
LevelReadResult readLevelDocumentTree(const Json& tree);
// An alternative's "levelString" read as it is played: a whole document whose own
// "alternatives" are never read.
LevelReadResult readLevelString(std::string_view levelString);

// The fault of a grid larger than the scenes take, at "gridData"; nothing for one they take.
std::optional<DocumentIssue> sceneSizeIssue(const IntGrid& grid);
// A usable document read for a scene: its grid's size fault, if any, joins its errors.
void checkSceneSize(LevelReadResult& read);
// Why the editor cannot show a document: no grid to show, or one larger than its scene takes.
// Its other faults are the editor's to mend.
std::optional<DocumentIssue> editorIssue(const LevelReadResult& read);

// The text to play at this skill level: alternative skillLevel - 1 when the skill is above 0 and
// that alternative exists, else the base text.
std::string playedDocumentText(std::string_view baseText, const LevelDocument& base,
                               int skillLevel);
// Reads the base document, then the played one; issues of an alternative name it in `where`.
LevelReadResult readPlayedDocument(std::string_view baseText, int skillLevel);
// The same for a document already read.
LevelReadResult playedVersion(LevelReadResult base, int skillLevel);
