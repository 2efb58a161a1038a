#pragma once
// The game's font for tests that lay out or draw text without starting the platform: the
// Assets' own, named as the platform start-up names it.
#include <filesystem>

#include "platform/render/font.h"

inline void useTheAssetsFont() {
    Font::useDefaultFile(std::filesystem::path(DAUB_SOURCE_ASSETS) / Font::kDefaultFile);
}
