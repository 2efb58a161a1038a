#pragma once
// NamingNumbersHelper: the zero-filled numbers of level file names ("Qel0058").
#include <string>

namespace NamingNumbersHelper {
// "000" for one digit, "00" for two, "0" for three; "000" for any other count, as it always was.
std::string getZerosString(int digitCount);
// The prefix, the zeros and the number: 7 gives Qel0007. Numbers of four digits or more get no
// zeros (Qel1000), so that name order stays play order past a thousand levels.
std::string getNameFromNumber(int levelNumber, const std::string& prefix);
// The zeros for the number's digits, then the number, with no prefix.
std::string formatNameString(int indexOfLatLetterBeforeNumberStarts, int number);
// The digits of `oldName` after the given index and before its first ".", filled to four wide:
// index 2 and Qel12.json give 0012.
std::string formatNameString(int indexOfLatLetterBeforeNumberStarts, const std::string& oldName);
}  // namespace NamingNumbersHelper
