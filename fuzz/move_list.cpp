// Outside text through daub simulate's swipe list reader: it must refuse or read, never crash.
// The first byte is the level's sponge count. A read list names only sponges of the level, and
// reads back as the same list after a write; a refused one keeps no moves and says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/move_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int spongeCount = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const MoveListRead read = readMoveList(text, spongeCount);
    if (!read.error.empty()) {
        if (!read.moves.empty()) std::abort();
        return 0;
    }
    for (const SpongeMove& move : read.moves)
        if (move.sponge < 0 || move.sponge >= spongeCount) std::abort();
    const MoveListRead again = readMoveList(writeMoveList(read.moves), spongeCount);
    if (!again.error.empty() || again.moves != read.moves) std::abort();
    return 0;
}
