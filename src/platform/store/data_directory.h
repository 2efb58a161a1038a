#pragma once
// Where the game keeps its files (settings store, analytics) unless --data-dir says otherwise.
#include <filesystem>
#include <optional>

// $XDG_DATA_HOME/daub, else $HOME/.local/share/daub; nothing when neither is set to an absolute
// path (the XDG rule: a relative value is ignored).
std::optional<std::filesystem::path> defaultDataDirectory();
