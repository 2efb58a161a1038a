#pragma once
// What opening the settings store found that the player should hear of: the store file could not
// be used, was kept aside, and the game began with a fresh one.
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/core/engine.h"

struct KeptAsideStore {
    enum class Reason { damaged, newer };  // newer: written by a later version of the game
    Reason reason = Reason::damaged;
    std::filesystem::path keptAs;
};

// The app offers the opening's findings to the game as an engine service; absent in tests and
// tools, which then have nothing to report.
class StoreReport final : public FrameService {
public:
    explicit StoreReport(std::optional<KeptAsideStore> keptAside)
        : keptAside(std::move(keptAside)) {}

    std::optional<KeptAsideStore> keptAside;
};
