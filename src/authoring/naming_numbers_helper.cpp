/*
 * Builds level numbers at least four digits wide by choosing the zeros from the count of digits.
 * Every formatting function goes through zerosFor(), which keeps longer numbers from being filled.
 */
#include "authoring/naming_numbers_helper.h"

#include <algorithm>

namespace NamingNumbersHelper {
namespace {
// The guard is needed because getZerosString() gives "000" for five digits as well as for one.
std::string zerosFor(size_t digitCount) {
    return digitCount >= 4 ? std::string() : getZerosString(static_cast<int>(digitCount));
}
}  // namespace

std::string getZerosString(int digitCount) {
    if (digitCount == 2) return "00";
    if (digitCount == 3) return "0";
    return "000";
}

std::string getNameFromNumber(int levelNumber, const std::string& prefix) {
    const std::string digits = std::to_string(levelNumber);
    return prefix + zerosFor(digits.size()) + digits;
}

std::string formatNameString(int /*indexOfLatLetterBeforeNumberStarts*/, int number) {
    return getNameFromNumber(number, "");
}

// A missing dot means the digits run to the end of the name. If nothing lies between the index and
// the dot, as with 2 and Qel.json, the result is just "000".
std::string formatNameString(int indexOfLatLetterBeforeNumberStarts, const std::string& oldName) {
    const size_t start = static_cast<size_t>(std::max(0, indexOfLatLetterBeforeNumberStarts + 1));
    const size_t end = std::min(oldName.find('.'), oldName.size());
    const std::string digits = start < end ? oldName.substr(start, end - start) : std::string();
    return zerosFor(digits.size()) + digits;
}
}  // namespace NamingNumbersHelper
