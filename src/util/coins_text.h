#pragma once
// How a count of coins is written on the screen: with thousands separators ("12,345") up to
// 99,999, then shortened to three figures, never rounded up ("123.4k", "1.23M"), so that any
// purse fits its box on one line.
#include <string>

std::string coinsText(long long coins);
