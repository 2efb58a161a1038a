/*
 * Classes single values, suggests names and words row warnings for a reader that reports problems
 * in a level. JSON numbers are judged by type and value, strings by scanning their characters, and
 * suggestions by comparing edit distances. The functions keep no state and answer through return
 * values alone, so their call order does not matter.
 */
#include "core/document_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal text that readInt accepts: a sign, digits, optionally a point and more digits.
IntegerForm decimalTextForm(std::string_view text) {
    std::size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "1e3"
    // fail. "2.00" is Whole because it takes a nonzero digit to make a fraction.
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    bool fraction = false;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) fraction |= text[i] != '0';
    if (digits == 0 || i != text.size()) return IntegerForm::NotANumber;
    return fraction ? IntegerForm::Fractional : IntegerForm::Whole;
}

// Levenshtein distance in a single row: diagonal keeps the previous row's value at j - 1, which
// row[j - 1] no longer holds. "xind" to "xInd" gives 1.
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
        // An empty nearest means no candidate was taken yet, so the starting 0 in best is not
        // compared.
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

std::optional<std::string> shortRowWarning(std::size_t row, std::size_t cells, std::size_t width) {
    if (cells >= width) return std::nullopt;
    return "row " + std::to_string(row) + " is shorter than row 0 (" + std::to_string(cells) +
           " of its " + std::to_string(width) + " cells); the missing ones read as empty (0)";
}
