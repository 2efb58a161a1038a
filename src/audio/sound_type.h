#pragma once
// SoundType: the names under which the game asks for sound effects.
#include <array>
#include <string_view>

enum class SoundType {
    Woosh = 0,
    Sliding = 1,
    Success = 2,
    LevelSolvedChime = 3,
    JellySquishSound = 4,
    FinishedLevelSlideFromFloor = 5,
    HitWall = 6,
    HitWall2 = 7,
    RetroCoin = 8,
};

inline constexpr std::array<SoundType, 9> kAllSoundTypes = {
    SoundType::Woosh,
    SoundType::Sliding,
    SoundType::Success,
    SoundType::LevelSolvedChime,
    SoundType::JellySquishSound,
    SoundType::FinishedLevelSlideFromFloor,
    SoundType::HitWall,
    SoundType::HitWall2,
    SoundType::RetroCoin,
};

// The enumerator's own name ("Woosh"), as makers see it in file names.
std::string_view soundTypeName(SoundType type);
