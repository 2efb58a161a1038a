#include "core/document_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal text that readInt accepts: a sign, digits, optionally a point and more digits.
IntegerForm decimalTextForm(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    bool fraction = false;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) fraction |= text[i] != '0';
    if (digits == 0 || i != text.size()) return IntegerForm::NotANumber;
    return fraction ? IntegerForm::Fractional : IntegerForm::Whole;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Follows the parser's events to know each object's place and the names it has seen.
class DuplicateFinder : public nlohmann::json_sax<Json> {
public:
    std::vector<DuplicateKey> found;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        Frame& object = frames_.back();
        // A hash set, so that a hostile object of a million members still costs one pass.
        if (!object.names.insert(name).second)
            found.push_back({name, object.place.empty() ? "document" : object.place});
        object.key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::string place;
        std::unordered_set<std::string> names;
        std::string key;
        std::size_t nextIndex = 0;
    };

    // The place of the value that starts now, counting it in its array.
    std::string childPlace() {
        if (frames_.empty()) return {};
        Frame& parent = frames_.back();
        if (!parent.object) return parent.place + "[" + std::to_string(parent.nextIndex++) + "]";
        return parent.place.empty() ? parent.key : parent.place + "." + parent.key;
    }
    // A plain value only counts in its array: no place needs to be spelled for it.
    bool value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().nextIndex;
        return true;
    }
    bool open(bool object) {
        Frame frame;
        frame.object = object;
        frame.place = childPlace();
        frames_.push_back(std::move(frame));
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    std::vector<Frame> frames_;
};
}  // namespace

IntegerForm integerForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return IntegerForm::Whole;
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            return std::trunc(number) == number ? IntegerForm::Whole : IntegerForm::Fractional;
        }
        case Json::value_t::string:
            return decimalTextForm(value.get_ref<const std::string&>());
        default:
            return IntegerForm::NotANumber;
    }
}

std::string_view nearestName(std::string_view name, std::span<const std::string_view> known) {
    std::string_view nearest;
    std::size_t best = 0;
    for (std::string_view candidate : known) {
        const std::size_t distance = editDistance(name, candidate);
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

std::vector<DuplicateKey> duplicateKeys(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != '\n' && c != '\r'; });
    DuplicateFinder finder;
    Json::sax_parse(kept, &finder);
    return std::move(finder.found);
}
