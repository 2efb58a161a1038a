#pragma once
// Where the running executable lives, for finding what was installed beside it.
#include <filesystem>

namespace Platform {
// The executable's folder; empty when the system cannot tell.
std::filesystem::path executableFolder();
}  // namespace Platform
