#pragma once
// A text resource packaged with the game: its resource name (the file name without folder and
// extension) and its whole text.
#include <string>

struct TextAsset {
    std::string name;
    std::string text;
};
