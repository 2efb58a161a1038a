#pragma once
// The folder of the running executable as SDL finds it (on Linux, through /proc/self/exe), so a
// game started through PATH or a symbolic link still knows where it was installed.
#include <filesystem>

// Empty when the system cannot tell.
std::filesystem::path sdlBasePath();
