#pragma once
// Game code's door to the settings store: forwards to the store of the running engine, which the
// platform start-up adds as a service (on disk for the game, in memory for tests). With no store,
// reads give their defaults and a write is refused with a warning.
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

// The engine's settings store; it lives and dies with its engine. At every scene load it retries
// the writes a failed commit kept in memory, and its write-ahead log moves into the file: the
// fsync this costs is paid where a frame is rebuilt anyway, not by a write in play.
class SettingsService final : public FrameService {
public:
    explicit SettingsService(std::unique_ptr<SettingsStore> store);
    SettingsStore& store() { return *store_; }
    void sceneLoaded() override {
        store_->retryUnsavedWrites();
        store_->checkpoint();
    }

private:
    std::unique_ptr<SettingsStore> store_;
};

namespace Settings {
// The running engine's store, or nullptr.
SettingsStore* find();

int getInt(std::string_view key, int defaultValue);
void setInt(std::string_view key, int value);
std::string getString(std::string_view key, std::string_view defaultValue = "");
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
void deleteAll();
// Every write `writes` makes lands in one transaction, or none does (see SettingsStore).
void transaction(const std::function<void()>& writes);
}  // namespace Settings
