#pragma once
// The window's icon read from a PNG, for the window backend, which reads no files itself.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/window/window.h"

// Nothing, with the file and the reason in `error`, when it is no readable PNG.
std::optional<WindowIcon> loadWindowIcon(const std::filesystem::path& png,
                                         std::string* error = nullptr);
