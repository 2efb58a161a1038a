/*
 * Answers with SDL's base path for the program, passed on unchanged.
 */
#include "platform/startup/executable_folder.h"

#include "platform/window/sdl/sdl_base_path.h"

std::filesystem::path Platform::executableFolder() {
    return sdlBasePath();
}
