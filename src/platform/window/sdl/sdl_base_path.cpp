/*
 * Copies SDL's string into a path, then frees it, as SDL requires.
 */
#include "platform/window/sdl/sdl_base_path.h"

#include <SDL.h>

std::filesystem::path sdlBasePath() {
    char* path = SDL_GetBasePath();  // needs no SDL_Init
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
