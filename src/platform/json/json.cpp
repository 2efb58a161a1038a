#include "platform/json/json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {
// Deeper trees would overflow the stack in nlohmann's recursive copy and dump; documents nest
// a handful of levels.
constexpr int maxNesting = 256;

std::string withoutLineBreaks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') kept += c;
    return kept;
}

// Index in `text` of the `keptIndex`-th character that is not a line break (text.size() past the
// end), so that faults are reported where the author sees them.
std::size_t originalIndex(std::string_view text, std::size_t keptIndex) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') continue;
        if (kept++ == keptIndex) return i;
    }
    return text.size();
}

JsonReadResult failure(std::string_view text, std::size_t keptIndex, std::string_view what) {
    const std::size_t at = originalIndex(text, keptIndex);
    JsonReadResult result;
    result.value = Json(Json::value_t::discarded);
    result.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] != '\n') continue;
        ++result.line;
        lineStart = i + 1;
    }
    result.column = at - lineStart + 1;
    result.error = "line " + std::to_string(result.line) + ", column " +
                   std::to_string(result.column) + ": " + std::string(what);
    return result;
}

// Index of the bracket that opens one level too many, or npos.
std::size_t findTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Member names → their place in their object: open addressing over the places, each slot with its
// name's hash, so that most probes touch no name and an object of any size is read in one pass.
class MemberIndex {
public:
    static constexpr std::size_t absent = static_cast<std::size_t>(-1);

    // The place of `name` among the `count` names so far (nameAt(i) is the i-th), or `absent`
    // after noting that it comes at place `count`.
    template <typename NameAt>
    std::size_t findOrAdd(const std::string& name, std::size_t count, NameAt nameAt) {
        if ((count + 1) * 2 > slots_.size()) regrow();
        const std::size_t hash = std::hash<std::string>{}(name);
        Slot* slot = probe(hash, [&](const Slot& s) { return nameAt(s.place) == name; });
        if (slot->place != emptySlot) return slot->place;
        *slot = {hash, count};
        return absent;
    }

private:
    static constexpr std::size_t emptySlot = absent;
    struct Slot {
        std::size_t hash = 0;
        std::size_t place = emptySlot;
    };

    // The slot that holds a name matching `same`, or the empty one where it would go.
    template <typename Same>
    Slot* probe(std::size_t hash, Same same) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.place == emptySlot || (slot.hash == hash && same(slot))) return &slot;
        }
    }
    // Twice the slots: at most half of them are ever taken, so a probe ends soon.
    void regrow() {
        std::vector<Slot> old(std::max<std::size_t>(8, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot& kept : old)
            if (kept.place != emptySlot)
                *probe(kept.hash, [](const Slot&) { return false; }) = kept;
    }

    std::vector<Slot> slots_;
};

// Builds the tree as nlohmann's parser does (a name given twice keeps its first place and its last
// value), but finds member names in a hash index: the ordered object's own lookup is a linear
// search, which would make reading an object of n members cost n².
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::vector<JsonDuplicateName> duplicateNames;
    std::optional<std::string> error;      // nlohmann's message
    std::optional<std::size_t> errorByte;  // characters read, the faulty one included

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(std::move(v)); }
    bool binary(binary_t& v) override { return value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        Open& object = open_.back();
        auto& named = members(object);
        const std::size_t found = object.index.findOrAdd(
            name, named.size(),
            [&](std::size_t i) -> const std::string& { return named[i].first; });
        if (found == MemberIndex::absent) {
            object.member = named.size();
            named.emplace_back(std::move(name), nullptr);
        } else {
            object.member = found;
            duplicateNames.push_back({std::move(name), openPlace()});
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& fault) override {
        error = fault.what();
        if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&fault))
            errorByte = syntax->byte;
        return false;
    }

private:
    struct Open {
        Json* value;
        MemberIndex index;
        std::size_t member = 0;  // the one whose value comes next
    };

    Json::object_t::Container& members(const Open& object) {
        return static_cast<Json::object_t::Container&>(object.value->get_ref<Json::object_t&>());
    }
    // Where the innermost open value stands: "drawObjData[1].notes"; empty for the top.
    std::string openPlace() {
        std::string place;
        for (std::size_t i = 1; i < open_.size(); ++i) {
            const Open& parent = open_[i - 1];
            if (parent.value->is_array()) {
                place += "[" + std::to_string(parent.value->size() - 1) + "]";
            } else {
                if (!place.empty()) place += '.';
                place += members(parent)[parent.member].first;
            }
        }
        return place;
    }

    // The parent of an open value does not grow until it closes, so the pointers stay valid.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Open& parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->get_ref<Json::array_t&>().push_back(std::move(v));
            return &parent.value->back();
        }
        Json& member = members(parent)[parent.member].second;
        member = std::move(v);
        return &member;
    }
    bool value(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& v) {
        open_.push_back({place(std::move(v)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Open> open_;
};

// nlohmann's message without its "[json.exception.…]" id and, for a parse error, without the
// "parse error at line 1, column n: " head, whose position counts the text without line breaks.
std::string_view messageDetail(std::string_view what, std::string_view head) {
    const std::size_t start = what.find(head);
    return start == std::string_view::npos ? what : what.substr(start + head.size());
}

void writeTo(const Json& value, std::string& out) {
    constexpr auto replaceInvalidUtf8 = Json::error_handler_t::replace;
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            for (auto member = value.begin(); member != value.end(); ++member) {
                if (member != value.begin()) out += ',';
                out += Json(member.key()).dump(-1, ' ', false, replaceInvalidUtf8);
                out += ':';
                writeTo(member.value(), out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (auto element = value.begin(); element != value.end(); ++element) {
                if (element != value.begin()) out += ',';
                writeTo(*element, out);
            }
            out += ']';
            return;
        }
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            constexpr double int64Bound = 9223372036854775808.0;  // 2^63
            if (std::trunc(number) == number && number >= -int64Bound && number < int64Bound) {
                out += std::to_string(static_cast<std::int64_t>(number));
                return;
            }
            break;
        }
        default:
            break;
    }
    out += value.dump(-1, ' ', false, replaceInvalidUtf8);
}

int clampToInt(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits, optionally a point and more digits; the fraction is dropped (cut toward zero).
int parseDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    // Saturates just past the int range, so that a long run of digits cannot overflow.
    constexpr std::int64_t saturation = std::int64_t{std::numeric_limits<int>::max()} + 2;
    std::int64_t magnitude = 0;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), saturation);
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (digits == 0 || i != text.size()) return 0;
    return clampToInt(negative ? -magnitude : magnitude);
}
}  // namespace

JsonReadResult readJson(std::string_view text) {
    const std::string kept = withoutLineBreaks(text);
    if (const std::size_t tooDeep = findTooDeep(kept); tooDeep != std::string_view::npos)
        return failure(text, tooDeep,
                       "nested more than " + std::to_string(maxNesting) + " levels deep");
    TreeBuilder builder;
    if (Json::sax_parse(kept, &builder))
        return {std::move(builder.root), std::move(builder.duplicateNames), {}, 0, 0};
    if (builder.errorByte) {
        const std::size_t last = *builder.errorByte == 0 ? 0 : *builder.errorByte - 1;
        const std::string_view detail = messageDetail(*builder.error, "] parse error at ");
        return failure(text, last, messageDetail(detail, ": "));
    }
    // A number too large for a double: nlohmann gives no position, only the token.
    JsonReadResult result;
    result.value = Json(Json::value_t::discarded);
    result.error = messageDetail(builder.error.value_or("unreadable"), "] ");
    return result;
}

std::string writeCompact(const Json& value) {
    std::string out;
    writeTo(value, out);
    return out;
}

int readInt(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
            return clampToInt(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return clampToInt(static_cast<std::int64_t>(std::min<std::uint64_t>(
                value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max())));
        case Json::value_t::number_float:
            return truncateToInt(value.get<double>());
        case Json::value_t::string:
            return parseDecimal(value.get_ref<const std::string&>());
        default:
            return 0;
    }
}

int readInt(const Json& object, std::string_view key) {
    if (!object.is_object()) return 0;
    const auto member = object.find(key);
    return member == object.end() ? 0 : readInt(*member);
}
