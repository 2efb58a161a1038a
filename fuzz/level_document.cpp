// Outside text through the level document reader: it must refuse or read, never crash. A usable
// document must build a logical board that takes any swipes, and must read back as the same
// level after the editor's save layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/level_document.h"
#include "core/level_document_writer.h"
#include "core/logical_board.h"

namespace {
void swipeWith(const LevelDocument& document, std::string_view bytes) {
    LogicalBoard board(document);
    if (board.spongeCount() == 0) return;
    constexpr std::size_t maxSwipes = 64;
    for (std::size_t i = 0; i < bytes.size() && i < maxSwipes; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - 1 - i]);
        board.applySwipe(static_cast<int>(byte >> 2) % board.spongeCount(),
                         static_cast<MOVE_DIRECTION>(byte & 3));
        (void)board.isSolved();
    }
    (void)board.isColoredCorrectly();
}

void checkRoundTrip(const LevelDocument& document) {
    const LevelReadResult again = readLevelDocument(saveLayout(levelJson(document)));
    if (!again.usable() || again.document.grid != document.grid ||
        again.document.sponges.size() != document.sponges.size() ||
        again.document.colors != document.colors || again.document.patterns != document.patterns)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelReadResult read = readLevelDocument(text);
    if (!read.usable()) return 0;
    swipeWith(read.document, text);
    checkRoundTrip(read.document);
    (void)readPlayedDocument(text, 1);
    return 0;
}
