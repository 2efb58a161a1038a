/*
 * Builds the JSON tree of a level document and turns trees into file text. levelJson adds keys one
 * after another and Json keeps that order, so the order of its statements is the order in the
 * file. Both layout functions write a tree compactly and then insert line feeds after marks,
 * matched as plain text with no regard to JSON strings.
 */
#include "core/level_document_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {
// Takes a copy, so the document keeps its own order. The sort is stable: two entries on one cell
// stay in document order. Cells (1,0), (0,2), (0,1) come out as (0,1), (0,2), (1,0).
template <typename Entry>
std::vector<Entry> rowMajor(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    return entries;
}

// `text` with a line feed after every occurrence of each of `marks`.
std::string breakAfter(std::string_view text, std::initializer_list<std::string_view> marks) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    // The first mark that matches wins and the scan resumes behind it: "[1],[2]" with the mark
    // "]," becomes "[1],", a line feed, "[2]". A mark must not be empty, or i would never advance.
    while (i < text.size()) {
        bool matched = false;
        for (std::string_view mark : marks) {
            if (text.substr(i, mark.size()) != mark) continue;
            out.append(mark);
            out += '\n';
            i += mark.size();
            matched = true;
            break;
        }
        if (!matched) out += text[i++];
    }
    return out;
}

Json gridJson(const IntGrid& grid) {
    Json rows = Json::array();
    for (int r = 0; r < grid.rows; ++r) {
        Json row = Json::array();
        for (int c = 0; c < grid.cols; ++c) row.push_back(grid.at(r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}
}  // namespace

Json levelJson(const LevelDocument& document) {
    Json level = Json::object();
    level["gridData"] = gridJson(document.grid);
    // Each such reference is filled before the next key is added, so none has to outlive an
    // insertion into the level object.
    Json& walls = level["wallData"] = Json::array();
    for (const EdgeWallData& wall : rowMajor(document.walls))
        walls.push_back({{"xInd", wall.row}, {"yInd", wall.col}, {"wallCode", wall.wallCode}});
    Json& patterns = level["patternsData"] = Json::array();
    for (const GoalPatternData& goal : rowMajor(document.goalPatterns))
        patterns.push_back(
            {{"xInd", goal.row}, {"yInd", goal.col}, {"patternCode", goal.patternCode}});
    Json& sponges = level["drawObjData"] = Json::array();
    // Not sorted, unlike walls and patterns: moves name a sponge by its position here.
    for (const SpongeData& sponge : document.sponges) {
        Json entry = {{"xInd", sponge.row}, {"yInd", sponge.col}, {"colorCode", sponge.colorCode}};
        if (sponge.patternCode != noPattern) entry["patternCode"] = sponge.patternCode;
        sponges.push_back(std::move(entry));
    }
    Json& colors = level["colorData"] = Json::array();
    // The code follows from the position, so colors[2] is written with 103.
    for (std::size_t i = 0; i < document.colors.size(); ++i)
        colors.push_back({{"drawCol", colorEnumName(document.colors[i])},
                          {"colorCode", CellCode::firstColor + static_cast<int>(i)}});
    Json& patternList = level["patternsENUMSData"] = Json::array();
    for (std::size_t i = 0; i < document.patterns.size(); ++i)
        patternList.push_back({{"drawPattern", patternEnumName(document.patterns[i])},
                               {"patternCode", static_cast<int>(i)}});
    if (document.tag && !document.tag->empty()) level["tag"] = *document.tag;
    return level;
}

// "break" stays last, because saveLayout looks for it together with the closing brace.
Json alternativeEntry(int difficulty, std::string levelString) {
    return {{"difficulty", difficulty}, {"levelString", std::move(levelString)}, {"break", "!"}};
}

std::string saveLayout(const Json& document) {
    const std::string compact = writeCompact(document);
    // Without alternatives, find gives npos and min turns it into the text's length, so the second
    // part is empty.
    const std::size_t split = std::min(compact.find("\"alternatives"), compact.size());
    const std::string_view text = compact;
    return breakAfter(text.substr(0, split), {"],", "},"}) + '\n' +
           breakAfter(text.substr(split), {"\"break\":\"!\"}"});
}

std::string tagLayout(const Json& document) {
    return breakAfter(writeCompact(document), {"],", "},"});
}
