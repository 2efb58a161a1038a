// The browser's entry: the game from its first scene, on the Assets preloaded at /Assets. Its
// progress lives in /data, which the page keeps in the browser's storage; the game starts once
// that folder is this tab's and loaded.
#include "app/game_session.h"
#include "content/main_final/screen_layout_report.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/store/settings.h"
#include "platform/web/web_page.h"

namespace {
void handFramesToThePage(Engine&) {
    if (SettingsStore* store = Settings::find()) WebPage::attach(*store);
    WebPage::reportLayout([] { return screenLayoutJson(Engine::get().activeScene()); });
    WebPage::runFrames([] { Engine::get().frame(); });  // does not return
}

void startGame(const WebPage::DataFolderOpening& opening) {
    if (!opening.ready()) {
        WebPage::showStop(opening.error);
        return;
    }
    AppOptions options;
    options.assets = "/Assets";
    options.dataDir = "/data";
    runGame(options, {.scene = {}, .playedDocument = {}, .hostFrames = handFramesToThePage});
    // Only a game that could not start comes back here; its reason is in the browser's console.
    WebPage::showStop("daub could not start in this browser");
}
}  // namespace

int main() {
    WebPage::openDataFolder("/data", startGame);
    return 0;
}
