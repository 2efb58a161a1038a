/*
 * Turns level JSON into a LevelDocument and gathers errors and warnings along the way instead of
 * stopping at the first. Text goes through readText, which parses it and hands the tree to a
 * DocumentReader; the reader writes straight into the LevelReadResult it was given. Grid, colour
 * list and pattern list are read first because later entries are checked against them. An
 * alternative holds a whole level as text, so it takes the same path again with its own
 * alternatives left unread, and its issues come back with a prefix. The played version is chosen
 * from the base by skill level.
 */
#include "core/level_document.h"

#include <algorithm>
#include <limits>
#include <regex>
#include <set>
#include <span>
#include <utility>

#include "core/document_checks.h"
#include "core/json_parser.h"

// Sections: the checking reader (grid, lists, entries, alternatives); the played document.

namespace {
std::string element(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

// Names come from outside: quoted with JSON escapes so that no byte of them reaches a terminal raw.
std::string quoted(const std::string& text) {
    // With the replace handler a text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw while a message is being built.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The member names each object of the format may have; others are ignored.
constexpr std::string_view topLevelKeys[] = {"gridData",
                                             "drawObjData",
                                             "wallData",
                                             "patternsData",
                                             "colorData",
                                             "patternsENUMSData",
                                             "tag",
                                             "alternatives",
                                             "tutorialInd",
                                             "maxTutorialSeqInd",
                                             "disableAfterFirstMove",
                                             "difficulty"};
constexpr std::string_view spongeKeys[] = {"xInd", "yInd", "colorCode", "patternCode"};
constexpr std::string_view wallKeys[] = {"xInd", "yInd", "wallCode"};
constexpr std::string_view goalPatternKeys[] = {"xInd", "yInd", "patternCode"};
constexpr std::string_view colorKeys[] = {"drawCol", "colorCode"};
constexpr std::string_view patternKeys[] = {"drawPattern", "patternCode"};
constexpr std::string_view alternativeKeys[] = {"difficulty", "levelString", "break"};

// Both ends are inclusive. An empty list makes last one less than first: no patterns gives (0, -1)
// and so "none", three patterns give "0 to 2".
std::string rangeText(int first, int last) {
    return first > last ? std::string("none")
                        : std::to_string(first) + " to " + std::to_string(last);
}

// Works on one tree and one result: it holds references into the caller's LevelReadResult, which
// has to outlive it, and appends to that result's lists, so a second read into the same result
// would add to the first.
class DocumentReader {
public:
    explicit DocumentReader(LevelReadResult& result) : result_(result), doc_(result.document) {}

    // The order matters. Sponges, walls and goal patterns are compared with the grid, their codes
    // with the sizes of the colour and pattern lists, and the settings with the number of sponges,
    // so each list has to be filled before the step that measures against it.
    void read(const Json& tree, bool withAlternatives) {
        if (!tree.is_object()) return error("the document is not a JSON object", "document");
        checkKeys(tree, topLevelKeys, "document");
        readGrid(tree);
        readNames(tree, "colorData", "drawCol", "colour", colorKeys, colorEnumFromName,
                  doc_.colors);
        readNames(tree, "patternsENUMSData", "drawPattern", "pattern", patternKeys,
                  patternEnumFromName, doc_.patterns);
        readSponges(tree);
        readWalls(tree);
        readGoalPatterns(tree);
        readSettings(tree);
        // Nested reads pass false here, so an alternative that lists alternatives itself is not
        // followed and the recursion ends after one level.
        if (withAlternatives) readAlternatives(tree);
    }

private:
    void error(std::string what, std::string where) {
        result_.errors.push_back({std::move(what), std::move(where)});
    }
    void warning(std::string what, std::string where) {
        result_.warnings.push_back({std::move(what), std::move(where)});
    }

    // Missing arrays read as empty; a value of another type is a fault of the document.
    const Json* array(const Json& tree, const char* key) {
        const auto member = tree.find(key);
        // An absent list gets no message here; where a list is required, as for the sponges, the
        // caller reports it.
        if (member == tree.end()) return nullptr;
        if (!member->is_array()) {
            error(std::string(key) + " is not an array", key);
            return nullptr;
        }
        // Points into the tree, so it is valid only while the tree lives.
        return &*member;
    }

    // Calls read(entry, where) for every entry that is an object, after checking its keys.
    template <typename Read>
    void forEachEntry(const Json& tree, const char* key, std::span<const std::string_view> known,
                      Read read) {
        const Json* entries = array(tree, key);
        if (!entries) return;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const Json& entry = (*entries)[i];
            // Skipping the entry lets the callbacks look up members without testing the type
            // again. It adds nothing to the caller's list, which is then shorter than the array.
            if (!entry.is_object()) {
                error("entry is not an object", element(key, i));
                continue;
            }
            checkKeys(entry, known, element(key, i));
            read(entry, element(key, i));
        }
    }

    // Names are compared exactly, so "xind" in a sponge is unknown and draws a warning that
    // suggests "xInd", one edit away. The member is not read under the suggested name.
    void checkKeys(const Json& object, std::span<const std::string_view> known,
                   const std::string& where) {
        for (auto member = object.begin(); member != object.end(); ++member) {
            const std::string& name = member.key();
            if (std::find(known.begin(), known.end(), name) != known.end()) continue;
            warning("unknown key " + quoted(name) + " is ignored; the nearest known key is \"" +
                        std::string(nearestName(name, known)) + "\"",
                    where);
        }
    }

    // An integer by the format's reading rules; a value that is no number reads as 0, which the
    // author hardly meant.
    int integer(const Json& object, const char* key, const std::string& where) {
        const auto member = object.find(key);
        // An absent member gives 0 without a warning. Callers for whom absence means something
        // else test for the key first, as readSponge does with "patternCode".
        if (member == object.end()) return 0;
        if (integerForm(*member) == IntegerForm::NotANumber)
            warning(
                std::string(key) + " is " + valueText(*member) + ", not a number; it reads as 0",
                where);
        // The test above only decides on the warning; the value comes from readInt in either case.
        // A fraction draws no warning here, unlike in wholeNumber.
        return readInt(*member);
    }

    // A number as the document writes it where reading cut it to an int, so that a message
    // names the value the author wrote; else the int read.
    static std::string numberText(const Json& object, const char* key, int read) {
        const auto member = object.find(key);
        // Either int limit is taken as a sign that the value was cut. 5000000000 read as
        // 2147483647 is therefore written out from the document, while a number in between is
        // shown as the int that was read.
        const bool cut =
            read == std::numeric_limits<int>::max() || read == std::numeric_limits<int>::min();
        if (member == object.end() || !member->is_number() || !cut) return std::to_string(read);
        return writeCompact(*member);
    }
    // "row R, column C" of an entry's "xInd" and "yInd".
    static std::string cellText(const Json& entry, int row, int col) {
        return "row " + numberText(entry, "xInd", row) + ", column " +
               numberText(entry, "yInd", col);
    }

    // Called for values that are no number, so the last line is left with null, true and false.
    // Text goes through quoted because a plain dump could throw on invalid UTF-8.
    static std::string valueText(const Json& value) {
        if (value.is_string()) return "the text " + quoted(value.get<std::string>());
        if (value.is_object()) return "an object";
        if (value.is_array()) return "an array";
        return value.dump();  // null, true or false
    }

    // The early returns leave doc_.grid without rows and gridData_ null. Later steps rely on that
    // pairing: no rows means that no cell of the document is looked up.
    void readGrid(const Json& tree) {
        const auto gridData = tree.find("gridData");
        if (gridData == tree.end()) return error("gridData is missing", "gridData");
        if (!gridData->is_array()) return error("gridData is not an array of rows", "gridData");
        if (gridData->empty()) return error("gridData has no rows", "gridData");
        // Row 0 sets the width. If it is not an array the width is 0, and any later row that has
        // cells is reported as too long.
        const std::size_t width = gridData->front().is_array() ? gridData->front().size() : 0;
        // The size is checked before any row is looked at or the grid is allocated. Counting a
        // width of 0 as 1 also bounds the number of empty rows. With the limit of 1048576, 1024 by
        // 1024 passes and 1025 by 1024 is refused.
        const long long cells = static_cast<long long>(gridData->size()) *
                                static_cast<long long>(std::max<std::size_t>(width, 1));
        if (cells > maxGridCells)
            return error("the grid has more than " + std::to_string(maxGridCells) + " cells",
                         "gridData");
        // A bad row is recorded and the loop goes on, so one read reports the faults of all rows.
        // A row that is too long is an error because cells would be lost; a short one is a warning
        // because its missing cells have a defined value.
        for (std::size_t r = 0; r < gridData->size(); ++r) {
            const Json& row = (*gridData)[r];
            if (!row.is_array())
                error("row is not an array", element("gridData", r));
            else if (row.size() > width)
                error("row " + std::to_string(r) + " has " + std::to_string(row.size()) +
                          " cells, more than the " + std::to_string(width) + " of row 0",
                      element("gridData", r));
            else if (auto shortRow = shortRowWarning(r, row.size(), width))
                warning(std::move(*shortRow), element("gridData", r));
        }
        // Has to be set before checkCellCodes, which reaches the written cells through it. It
        // points into the caller's tree and is used during read alone.
        gridData_ = &*gridData;
        doc_.grid = JsonParser::ParseLevelData(tree);
        checkCellCodes();
    }

    // A cell as the document writes it, so that a number past 32 bits is not shown as the int it
    // is cut to; a row's missing cells read as 0.
    const Json* writtenCell(int r, int c) const {
        const Json& row = (*gridData_)[static_cast<std::size_t>(r)];
        // Null stands for a cell that the document does not write: its row is too short or no
        // array, yet the grid still has a cell there.
        if (!row.is_array() || static_cast<std::size_t>(c) >= row.size()) return nullptr;
        return &row[static_cast<std::size_t>(c)];
    }
    std::string cellCodeText(int r, int c) const {
        const Json* cell = writtenCell(r, c);
        // The "0" matches the value that the parsed grid holds for a missing cell.
        return cell ? writeCompact(*cell) : "0";
    }
    static std::string cellPlace(int r, int c) {
        return "gridData[" + std::to_string(r) + "][" + std::to_string(c) + "]";
    }

    // Compares the parsed grid with the written cells and only warns; the codes in doc_.grid stay
    // as they were read. Codes from firstColor up are left to checkTileColors.
    void checkCellCodes() {
        const IntGrid& grid = doc_.grid;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c) {
                const int code = grid.at(r, c);
                const Json* cell = writtenCell(r, c);
                // A cell has to be a JSON number: the text "5" is warned about even though
                // integerForm calls it Whole, while 2.0 passes. A missing cell is skipped here,
                // since its row already has a warning or an error.
                if (cell && (!cell->is_number() || integerForm(*cell) != IntegerForm::Whole))
                    warning("cell " + cellCodeText(r, c) + " is not a whole number; it reads as " +
                                std::to_string(code),
                            cellPlace(r, c));
                else if (code < CellCode::empty ||
                         (code > CellCode::unpaintable && code < CellCode::firstColor))
                    warning("cell code " + cellCodeText(r, c) +
                                " is no tile (0 to 3, or 101 and above); the cell is empty",
                            cellPlace(r, c));
            }
    }

    // A list of catalogue names ("colorData", "patternsENUMSData"), in order.
    template <typename Enum>
    void readNames(const Json& tree, const char* key, const char* field, const char* kind,
                   std::span<const std::string_view> known,
                   std::optional<Enum> (*fromName)(std::string_view), std::vector<Enum>& into) {
        // The field is read as text first and then looked up, which keeps two faults apart: no
        // usable string at all, and a string that is in no catalogue.
        forEachEntry(tree, key, known, [&](const Json& entry, const std::string& where) {
            const std::optional<std::string> name = stringValue(entry, field);
            const std::optional<Enum> member = name ? fromName(*name) : std::nullopt;
            if (!name)
                error(std::string(field) + " is missing or not a string", where + "." + field);
            else if (!member)
                error(quoted(*name) + " names no " + kind, where + "." + field);
            // A name that failed still takes a place, because codes refer to entries by position.
            // Leaving it out would move the later names down by one and cause range errors for
            // codes that are right.
            into.push_back(member.value_or(Enum{}));
        });
    }

    void readSponges(const Json& tree) {
        std::set<std::pair<int, int>> taken;
        // Without a grid every sponge would count as outside it, so the cell check is skipped and
        // the grid's own error stands alone.
        const bool gridRead = doc_.grid.rows > 0;
        forEachEntry(
            tree, "drawObjData", spongeKeys, [&](const Json& entry, const std::string& where) {
                SpongeData sponge = readSponge(entry, where);
                if (gridRead)
                    checkSpongeCell(sponge, cellText(entry, sponge.row, sponge.col), where);
                // insert reports false when the cell is already in the set. Of three sponges on
                // one cell, the second and the third get the warning.
                if (!taken.insert({sponge.row, sponge.col}).second)
                    warning("the sponge shares its cell with another sponge", where);
                // Stored even after an error, so that the count and the positions still match the
                // document's object entries when the settings refer to a sponge by index.
                doc_.sponges.push_back(sponge);
            });
        // A drawObjData of another type was already reported by array, so this adds an error only
        // for a missing list and for an array that yielded no sponge.
        if (!tree.contains("drawObjData"))
            error("drawObjData is missing: the level has no sponges", "drawObjData");
        else if (tree.at("drawObjData").is_array() && doc_.sponges.empty())
            error("the level has no sponges", "drawObjData");
        // All sponges stay in the list; being over the limit is only recorded as an error.
        if (doc_.sponges.size() > static_cast<std::size_t>(maxSponges))
            error("more than " + std::to_string(maxSponges) + " sponges", "drawObjData");
    }

    SpongeData readSponge(const Json& entry, const std::string& where) {
        // Braces evaluate their values from left to right, so warnings come in the order row,
        // column, colour. A missing "colorCode" reads as 0, which checkColorCode then reports as
        // too low.
        SpongeData sponge{integer(entry, "xInd", where + ".xInd"),
                          integer(entry, "yInd", where + ".yInd"),
                          integer(entry, "colorCode", where + ".colorCode"), noPattern};
        // Without this test a missing "patternCode" would read as 0, which is the first pattern in
        // the list, instead of noPattern.
        if (entry.contains("patternCode"))
            sponge.patternCode = integer(entry, "patternCode", where + ".patternCode");
        checkColorCode(numberText(entry, "colorCode", sponge.colorCode), sponge.colorCode,
                       where + ".colorCode");
        checkPatternIndex(numberText(entry, "patternCode", sponge.patternCode), sponge.patternCode,
                          where + ".patternCode");
        return sponge;
    }

    // The game cannot place a sponge off the grid; one on a blocking cell stands inside a block.
    void checkSpongeCell(const SpongeData& sponge, const std::string& cell,
                         const std::string& where) {
        // Has to return before the lookup below, since IntGrid::at requires a cell inside the
        // grid.
        if (!doc_.grid.contains(sponge.row, sponge.col))
            return error("the sponge stands outside the grid (" + cell + ")", where);
        const int code = doc_.grid.at(sponge.row, sponge.col);
        if (code == CellCode::border || code == CellCode::wallBlock)
            warning(std::string("the sponge stands on a ") +
                        (code == CellCode::border ? "border" : "wall block") + " (" + cell + ")",
                    where);
    }

    // Both checks only warn, and the wall is stored whatever they find, so users of the list have
    // to cope with cells off the grid and with codes that name no edge.
    void readWalls(const Json& tree) {
        forEachEntry(tree, "wallData", wallKeys, [&](const Json& entry, const std::string& where) {
            const EdgeWallData wall{integer(entry, "xInd", where + ".xInd"),
                                    integer(entry, "yInd", where + ".yInd"),
                                    integer(entry, "wallCode", where + ".wallCode")};
            if (!doc_.grid.contains(wall.row, wall.col))
                warning("the edge wall stands outside the grid (" +
                            cellText(entry, wall.row, wall.col) + "); it stops no slide",
                        where);
            if (wall.wallCode < 1 || wall.wallCode > 4)
                warning("wall code " + numberText(entry, "wallCode", wall.wallCode) +
                            " names no edge (1 to 4): the piece stands on the cell's centre and "
                            "stops no slide",
                        where + ".wallCode");
            doc_.walls.push_back(wall);
        });
    }

    void readGoalPatterns(const Json& tree) {
        forEachEntry(tree, "patternsData", goalPatternKeys,
                     [&](const Json& entry, const std::string& where) {
                         const GoalPatternData goal{
                             integer(entry, "xInd", where + ".xInd"),
                             integer(entry, "yInd", where + ".yInd"),
                             integer(entry, "patternCode", where + ".patternCode")};
                         checkPatternIndex(numberText(entry, "patternCode", goal.patternCode),
                                           goal.patternCode, where + ".patternCode");
                         // The bounds test comes first because at may be asked only for cells
                         // inside the grid. A goal on a cell without a colour code is merely
                         // warned about.
                         if (!doc_.grid.contains(goal.row, goal.col))
                             error("the goal pattern's cell lies outside the grid (" +
                                       cellText(entry, goal.row, goal.col) + ")",
                                   where);
                         else if (doc_.grid.at(goal.row, goal.col) < CellCode::firstColor)
                             warning("the goal pattern's cell holds no tile", where);
                         // Goals off the grid are stored too, which is why patternGrid tests the
                         // bounds again.
                         doc_.goalPatterns.push_back(goal);
                     });
        // Runs once after the list, not once per goal, and also when there are no goals. It needs
        // the grid and the colour list, both read earlier.
        checkTileColors();
    }

    void readSettings(const Json& tree) {
        if (const auto tag = tree.find("tag"); tag != tree.end()) {
            if (tag->is_string())
                doc_.tag = tag->get<std::string>();
            else
                warning("tag is not a string; it reads as no tag", "tag");
        }
        // The two tutorial values belong together: "maxTutorialSeqInd" is read only when
        // "tutorialInd" is present, and without that key both keep their defaults.
        if (tree.contains("tutorialInd")) {
            doc_.tutorialInd = integer(tree, "tutorialInd", "tutorialInd");
            doc_.maxTutorialSeqInd = integer(tree, "maxTutorialSeqInd", "maxTutorialSeqInd");
        }
        if (tree.contains("disableAfterFirstMove")) {
            const int sponge = integer(tree, "disableAfterFirstMove", "disableAfterFirstMove");
            doc_.disableAfterFirstMove = sponge;
            // Sponges are counted from 0, so with three of them 0 to 2 are valid. The value is
            // stored even when it names no sponge. A value that is no number reads as 0 and so
            // means the first sponge.
            if (sponge < 0 || static_cast<std::size_t>(sponge) >= doc_.sponges.size())
                warning("names sponge " + numberText(tree, "disableAfterFirstMove", sponge) +
                            ", but the level has " + std::to_string(doc_.sponges.size()),
                        "disableAfterFirstMove");
        }
        doc_.difficulty = wholeNumber(tree, "difficulty", "difficulty");
    }

    // Unlike other integers, a fraction is not cut: a value that is not whole reads as 0.
    int wholeNumber(const Json& object, const char* key, const std::string& where) {
        const auto member = object.find(key);
        if (member == object.end()) return 0;
        // Whole values and values that are no number go to integer, which gives the warning for
        // the latter. Thus 2.0 and the text "2" read as 2, while 2.5 reads as 0 with the warning
        // below.
        if (integerForm(*member) != IntegerForm::Fractional) return integer(object, key, where);
        warning(std::string(key) + " " + writeCompact(*member) +
                    " is not a whole number; it reads as 0",
                where);
        return 0;
    }

    void readAlternatives(const Json& tree) {
        forEachEntry(tree, "alternatives", alternativeKeys,
                     [&](const Json& entry, const std::string& where) {
                         AlternativeData alternative{
                             wholeNumber(entry, "difficulty", where + ".difficulty"), {}};
                         const std::optional<std::string> text = stringValue(entry, "levelString");
                         if (!text) {
                             error("levelString is missing or not a string",
                                   where + ".levelString");
                         } else {
                             alternative.levelString = *text;
                             // The nested level is checked now, but only its issues are kept. Its
                             // text is what gets stored, and playedVersion reads it again when it
                             // is chosen.
                             readNested(*text, where + ".levelString > ");
                         }
                         // Added even without a levelString, because a skill level picks an
                         // alternative by its position in this list.
                         doc_.alternatives.push_back(std::move(alternative));
                     });
    }

    // Defined after the class because it uses appendPrefixed, which is declared further down.
    void readNested(std::string_view text, const std::string& prefix);

    // The int is what gets judged; written only appears in the message. Codes count from
    // firstColor, so with three colours 101 to 103 are valid and 104 gives 3, which is past the
    // last place.
    void checkColorCode(const std::string& written, int code, const std::string& where) {
        if (code < CellCode::firstColor)
            error("colour code " + written + " is below 101", where);
        else if (code - CellCode::firstColor >= static_cast<int>(doc_.colors.size()))
            error("colour code " + written + " lies outside the colour list (" + colorRange() + ")",
                  where);
    }

    // noPattern is the lowest value allowed. The list size is cast to int so that the comparison
    // stays signed; against an unsigned size, -1 would turn into a huge number and be refused.
    void checkPatternIndex(const std::string& written, int index, const std::string& where) {
        if (index < noPattern || index >= static_cast<int>(doc_.patterns.size()))
            error("pattern index " + written + " lies outside the pattern list (" +
                      rangeText(0, static_cast<int>(doc_.patterns.size()) - 1) +
                      ", or -1 for none)",
                  where);
    }

    // A tile's goal colour is a colour code too: the notebook and the next-level preview look
    // it up in the colour list.
    void checkTileColors() {
        // If the grid could not be read it has no rows, so the loops do nothing and cellCodeText
        // does not touch the null gridData_.
        const IntGrid& grid = doc_.grid;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c) {
                const int code = grid.at(r, c);
                if (code >= CellCode::firstColor)
                    if (code - CellCode::firstColor >= static_cast<int>(doc_.colors.size()))
                        error("tile code " + cellCodeText(r, c) +
                                  " lies outside the colour list (" + colorRange() + ")",
                              cellPlace(r, c));
            }
    }

    std::string colorRange() const {
        // The last code is inclusive, hence the minus one; with no colours the range is reversed
        // and rangeText writes "none".
        const int count = static_cast<int>(doc_.colors.size());
        return rangeText(CellCode::firstColor, CellCode::firstColor + count - 1);
    }

    // A missing member and one of another type give the same empty result, so callers report both
    // with one message.
    static std::optional<std::string> stringValue(const Json& entry, const char* key) {
        const auto member = entry.find(key);
        if (member == entry.end() || !member->is_string()) return std::nullopt;
        return member->get<std::string>();
    }

    LevelReadResult& result_;
    LevelDocument& doc_;
    const Json* gridData_ = nullptr;  // the tree's, once it is known to be an array of rows
};

LevelReadResult readText(std::string_view text, bool withAlternatives) {
    LevelReadResult result;
    const JsonReadResult json = readJson(text);
    if (!json) {
        std::string detail = json.error;
        std::string where = "document";
        if (json.line > 0) {
            where = "line " + std::to_string(json.line) + ", column " + std::to_string(json.column);
            // The parser's message may begin with the same position that where now holds.
            // Searching backwards from 0 tests just the start of the text, and the 2 extra
            // characters removed are the colon and the blank.
            if (detail.rfind(where + ": ", 0) == 0) detail.erase(0, where.size() + 2);
        }
        result.errors.push_back({"not valid JSON: " + detail, where});
        // Tells a text that could not be parsed from one that parsed but has faults in its
        // content.
        result.json = false;
        return result;
    }
    DocumentReader(result).read(json.value, withAlternatives);
    // Duplicates are known from parsing alone, since the tree has kept one value per name; their
    // warnings follow the reader's. The parentheses around quoted switch off argument-dependent
    // lookup, which could otherwise bring in std::quoted for a std::string.
    for (const JsonDuplicateName& duplicate : json.duplicateNames)
        result.warnings.push_back({"key " + (quoted)(duplicate.name) +
                                       " is given twice in one object; the last one counts",
                                   duplicate.place.empty() ? "document" : duplicate.place});
    return result;
}

// Issues of an alternative say which one they belong to.
void appendPrefixed(LevelReadResult& to, const LevelReadResult& from, const std::string& prefix) {
    // Copies the issues alone and leaves the document of from unread, so it may be called after
    // that document was moved away.
    for (const DocumentIssue& issue : from.errors)
        to.errors.push_back({issue.what, prefix + issue.where});
    for (const DocumentIssue& issue : from.warnings)
        to.warnings.push_back({issue.what, prefix + issue.where});
}

void DocumentReader::readNested(std::string_view text, const std::string& prefix) {
    // The prefix turns "gridData[2][3]" into "alternatives[0].levelString > gridData[2][3]".
    // Errors of an alternative thereby become errors of the base result.
    appendPrefixed(result_, readLevelString(text), prefix);
}
}  // namespace

bool isCellIssue(const DocumentIssue& issue) {
    // Has to match what cellPlace writes, at the start of the text or after a "> " prefix.
    // "gridData[2][3]" is a cell, while "gridData[2]" is a row and does not match. The static
    // pattern is compiled once, at the first call.
    static const std::regex cell(R"((^|> )gridData\[\d+\]\[\d+\]$)");
    return std::regex_search(issue.where, cell);
}

// Turns a colour code into an index into a list of count colours: with three colours, 101 gives 0
// and 103 gives 2, while 104 and codes below 101 give nothing.
std::optional<std::size_t> colorPlace(int code, std::size_t count) {
    if (code < CellCode::firstColor) return std::nullopt;
    const auto place = static_cast<std::size_t>(code - CellCode::firstColor);
    if (place >= count) return std::nullopt;
    return place;
}

IntGrid LevelDocument::patternGrid() const {
    // Cells without a goal keep noPattern, as 0 would mean the first pattern. When two goals name
    // one cell, the later one wins.
    IntGrid patterns = IntGrid::filled(grid.rows, grid.cols, noPattern);
    for (const GoalPatternData& goal : goalPatterns)
        if (patterns.contains(goal.row, goal.col))
            patterns.at(goal.row, goal.col) = goal.patternCode;
    return patterns;
}

LevelReadResult readLevelDocument(std::string_view text) {
    return readText(text, true);
}

std::optional<DocumentIssue> sceneSizeIssue(const IntGrid& grid) {
    // Each side is compared separately and may be equal to the limit, so a long narrow grid with
    // few cells can still be too large.
    if (grid.rows <= maxSceneSide && grid.cols <= maxSceneSide) return std::nullopt;
    const std::string side = std::to_string(maxSceneSide);
    return DocumentIssue{"the grid is " + std::to_string(grid.rows) + " by " +
                             std::to_string(grid.cols) + ", larger than the " + side + " by " +
                             side + " that the game's scenes take",
                         "gridData"};
}

std::optional<DocumentIssue> editorIssue(const LevelReadResult& read) {
    // Once there is a grid, its size is the one thing that counts here, and other errors in the
    // result are passed over. Without a grid the first error is given as the reason.
    if (read.document.grid.rows > 0) return sceneSizeIssue(read.document.grid);
    return read.errors.empty() ? DocumentIssue{"no grid", ""} : read.errors.front();
}

void checkSceneSize(LevelReadResult& read) {
    // A result that is already unusable gets no further error about its size.
    if (!read.usable()) return;
    if (std::optional<DocumentIssue> tooLarge = sceneSizeIssue(read.document.grid))
        read.errors.push_back(std::move(*tooLarge));
}

// For a tree that is already parsed. It gives no warnings about names used twice, since those come
// from parsing the text.
LevelReadResult readLevelDocumentTree(const Json& tree) {
    LevelReadResult result;
    DocumentReader(result).read(tree, true);
    return result;
}

LevelReadResult readLevelString(std::string_view levelString) {
    return readText(levelString, false);
}

namespace {
// Skill level 1 picks alternatives[0]. Levels of 0 and below, and levels past the end of the list,
// give nothing, which callers take to mean the base level.
std::optional<std::size_t> playedAlternative(const LevelDocument& base, int skillLevel) {
    if (skillLevel <= 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(skillLevel - 1);
    if (index >= base.alternatives.size()) return std::nullopt;
    return index;
}
}  // namespace

std::string playedDocumentText(std::string_view baseText, const LevelDocument& base,
                               int skillLevel) {
    // Uses the same choice as playedVersion so that text and document agree, but does not ask
    // whether base is usable.
    const std::optional<std::size_t> alternative = playedAlternative(base, skillLevel);
    return alternative ? base.alternatives[*alternative].levelString : std::string(baseText);
}

LevelReadResult readPlayedDocument(std::string_view baseText, int skillLevel) {
    return playedVersion(readLevelDocument(baseText), skillLevel);
}

LevelReadResult playedVersion(LevelReadResult base, int skillLevel) {
    const std::optional<std::size_t> alternative = playedAlternative(base.document, skillLevel);
    // An unusable base is returned with its own issues, even when an alternative was asked for.
    if (!base.usable() || !alternative) return base;
    LevelReadResult alone = readLevelString(base.document.alternatives[*alternative].levelString);
    // Starts with empty lists, so the base's issues are dropped and those of the played
    // alternative remain. They get the same prefix as in readNested, so a place reads the same in
    // both results.
    LevelReadResult played{std::move(alone.document), {}, {}};
    appendPrefixed(played, alone, element("alternatives", *alternative) + ".levelString > ");
    return played;
}
