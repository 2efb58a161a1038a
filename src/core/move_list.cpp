/*
 * Converts between move lists and their text. Reading cuts the text at separators and gives each
 * token to readMove, which splits it at the first colon and checks both halves. The first bad
 * token ends the reading, so the caller gets either the whole list or an error with no moves.
 * Empty text is a valid, empty list.
 */
#include "core/move_list.h"

#include <charconv>

namespace {
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string invalid(std::string_view token, std::string_view why) {
    return "\"" + std::string(token) + "\" " + std::string(why);
}

std::optional<SpongeMove> readMove(std::string_view token, int spongeCount, std::string& error) {
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
        error = invalid(token, "is not K:DIR");
        return std::nullopt;
    }
    const std::string_view number = token.substr(0, colon);
    int sponge = -1;
    const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), sponge);
    // The number must fill everything before the colon: "1x:UP" stops early and is refused, as are
    // an empty number and one too large for an int. "-1" does parse, so the range is tested as
    // well.
    if (fault != std::errc() || end != number.data() + number.size() || sponge < 0 ||
        sponge >= spongeCount) {
        error = invalid(token, "names no sponge (the level has " + std::to_string(spongeCount) +
                                   ", numbered from 0)");
        return std::nullopt;
    }
    const std::optional<MOVE_DIRECTION> direction = directionFromName(token.substr(colon + 1));
    if (!direction) {
        error = invalid(token, "has no direction UP, DOWN, LEFT or RIGHT");
        return std::nullopt;
    }
    return SpongeMove{sponge, *direction};
}
}  // namespace

MoveListRead readMoveList(std::string_view text, int spongeCount) {
    MoveListRead read;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        const std::optional<SpongeMove> move =
            readMove(text.substr(i, end - i), spongeCount, read.error);
        if (!move) return {{}, read.error};
        read.moves.push_back(*move);
        i = end;
    }
    return read;
}

std::string writeMoveList(const std::vector<SpongeMove>& moves) {
    std::string text;
    for (const SpongeMove& move : moves) {
        if (!text.empty()) text += ' ';
        text += std::to_string(move.sponge) + ":" + std::string(directionName(move.direction));
    }
    return text;
}
