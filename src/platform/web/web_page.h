#pragma once
// The browser page around the game (the web build only): saves that last on IndexedDB, one tab
// of the game per site, the safe area, the page being hidden, and a read-only view of the keys
// for the page's tests (window.daub.keys(), window.daub.scene(), and window.daub.layout(): the
// screen's rectangles, as daub replay --layout prints them). The page itself is web/index.html;
// it defines window.daub.
#include <string>

#include "platform/json/json.h"

class SettingsStore;

namespace WebPage {

struct DataFolderOpening {
    bool heldElsewhere = false;  // another tab of this site runs the game
    std::string error;           // why the game cannot start here; empty when it can

    bool ready() const { return error.empty(); }
};
using DataFolderOpened = void (*)(const DataFolderOpening&);

// Claims the game for this tab, as the instance lock does on the desktop, then mounts `folder`
// on IndexedDB and loads what earlier visits saved there. Both wait on the browser, so the result
// comes to `then` later, from the browser's event loop; open the store only then.
void openDataFolder(const std::string& folder, DataFolderOpened then);

// Once the platform has started on that folder: saves it after each commit of `store` (all of a
// frame's commits at once) and when the page is hidden, pauses the frames while the page is
// hidden, keeps the screen's safe area to the page's, and lets the page read the keys.
void attach(SettingsStore& store);

// What window.daub.layout() answers: the active scene's rectangles, from the layer that knows them.
using LayoutReport = Json (*)();
void reportLayout(LayoutReport report);

// Hands the frames to the browser: `frame` runs at each animation frame from now on (paused while
// the page is hidden); after the first, the page drops its loading screen. The call does not
// return, and what its caller holds stays alive.
void runFrames(void (*frame)());

// Puts `message` on the page in place of the game (it cannot run here, and says why).
void showStop(const std::string& message);

}  // namespace WebPage
