#pragma once
// Where the game keeps its files unless --data-dir puts them all in one folder: saved progress
// in the data folder, the analytics file and the log in the state folder, what can be made again
// (compiled shaders) in the cache folder.
#include <filesystem>
#include <optional>

// $XDG_DATA_HOME/daub, else $HOME/.local/share/daub; nothing when neither is set to an absolute
// path (the XDG rule: a relative value is ignored).
std::optional<std::filesystem::path> defaultDataDirectory();
// $XDG_STATE_HOME/daub, else $HOME/.local/state/daub; nothing as above.
std::optional<std::filesystem::path> defaultStateDirectory();
// $XDG_CACHE_HOME/daub, else $HOME/.cache/daub (compiled shaders); nothing as above.
std::optional<std::filesystem::path> defaultCacheDirectory();
