#pragma once
// Moves the installed settings store's write-ahead log into its file at every scene load: the
// fsync this costs is paid where a frame is rebuilt anyway, not by a write in play.
#include "platform/core/engine.h"
#include "platform/store/settings.h"

class StoreCheckpoints final : public FrameService {
public:
    void sceneLoaded() override { Settings::store().checkpoint(); }
};
