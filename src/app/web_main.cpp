// The browser's entry: the game from its first scene, on the Assets preloaded at /Assets, with
// its progress in /data (the page keeps that folder in the browser's storage).
#include "app/game_session.h"

int main() {
    AppOptions options;
    options.assets = "/Assets";
    options.dataDir = "/data";
    return runGame(options);
}
