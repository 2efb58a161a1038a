/*
 * Builds the list of playable documents: the base is wrapped as given, each alternative is parsed
 * and numbered from 1.
 */
#include "analysis/solver/level_versions.h"

std::vector<LevelVersion> levelVersions(const LevelDocument& base) {
    std::vector<LevelVersion> versions{{"base", {base, {}, {}}}};
    for (std::size_t i = 0; i < base.alternatives.size(); ++i)
        versions.push_back({"alternative " + std::to_string(i + 1),
                            readLevelString(base.alternatives[i].levelString)});
    return versions;
}
