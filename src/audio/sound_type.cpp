/*
 * Maps each SoundType to the text of its enumerator; a new enumerator needs a case here as well as
 * an entry in kAllSoundTypes.
 */
#include "audio/sound_type.h"

std::string_view soundTypeName(SoundType type) {
    switch (type) {
        case SoundType::Woosh:
            return "Woosh";
        case SoundType::Sliding:
            return "Sliding";
        case SoundType::Success:
            return "Success";
        case SoundType::LevelSolvedChime:
            return "LevelSolvedChime";
        case SoundType::JellySquishSound:
            return "JellySquishSound";
        case SoundType::FinishedLevelSlideFromFloor:
            return "FinishedLevelSlideFromFloor";
        case SoundType::HitWall:
            return "HitWall";
        case SoundType::HitWall2:
            return "HitWall2";
        case SoundType::RetroCoin:
            return "RetroCoin";
    }
    // Only a value outside the enumerators, such as a cast integer, gets here.
    return "Unknown";
}
