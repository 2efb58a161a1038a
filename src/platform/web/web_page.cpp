#include "platform/web/web_page.h"

#include <emscripten.h>

#include <string>
#include <utility>
#include <variant>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/screen.h"
#include "platform/json/json.h"
#include "platform/store/settings_store.h"

// Sections: the JavaScript side (claiming the tab, mounting and saving the folder, the page's
// events); the calls it makes back into the game; the face of web_page.h.

namespace {
WebPage::DataFolderOpened openedCallback = nullptr;
SettingsStore* attachedStore = nullptr;  // whose keys window.daub.keys() reads
char openingError[512];                  // the JavaScript side writes its reason here
void (*hostedFrame)() = nullptr;
WebPage::LayoutReport layoutReport = nullptr;
bool firstFrameTold = false;

// Codes of the opening, as the JavaScript side reports them.
constexpr int kOpened = 0;
constexpr int kHeldElsewhere = 1;
}  // namespace

// --- the JavaScript side ------------------------------------------------------------------------
// The bodies are JavaScript, which clang-format would break (=== into == =).
// clang-format off

// The tab lock is the Web Locks API where the page is a secure context (https, localhost). A
// reload's new page may ask before the old one has let go, so it waits a moment for the lock
// rather than giving up at once. Elsewhere (a phone on plain http) tabs ask each other over a
// BroadcastChannel and the one that holds the game answers. The game may hand its frames to the
// browser from the callback, which ends that call with Emscripten's "unwind", as main's does.
EM_JS(void, daub_claim_tab_and_mount, (const char* folderText, char* error, int errorSize), {
    const folder = UTF8ToString(folderText);
    const lockName = "daub-game";
    const report = function(code, message) {
        stringToUTF8(message, error, errorSize);
        try {
            Module["_daub_web_data_folder_opened"](code);
        } catch (e) {
            if (e !== "unwind") throw e;
        }
    };
    const mount = function() {
        try {
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
        } catch (e) {
            report(2, "cannot mount the saves folder " + folder + " on this browser's storage: " + e);
            return;
        }
        FS.syncfs(true, function(e) {
            if (e) report(2, "cannot load the saves from this browser's storage (IndexedDB): " + e);
            else report(0, "");
        });
    };
    if (navigator.locks) {
        const options = AbortSignal.timeout ? {signal: AbortSignal.timeout(2000)} : {ifAvailable: true};
        navigator.locks.request(lockName, options, function(lock) {
            if (!lock) {
                report(1, "");
                return undefined;
            }
            mount();
            return new Promise(function() {});
        }).catch(function(e) {
            if (e && (e.name === "TimeoutError" || e.name === "AbortError")) report(1, "");
            else report(2, "cannot take the tab lock: " + e);
        });
        return;
    }
    const channel = new BroadcastChannel(lockName);
    let held = false;
    let answered = false;
    channel.onmessage = function(message) {
        if (message.data === "who plays?" && held) channel.postMessage("this tab");
        if (message.data === "this tab" && !held) answered = true;
    };
    Module["daubTabChannel"] = channel;
    channel.postMessage("who plays?");
    setTimeout(function() {
        if (answered) {
            channel.close();
            report(1, "");
        } else {
            held = true;
            mount();
        }
    }, 300);
});

// A frame's commits come in a burst (a win writes a dozen keys): one save follows them all, and
// a save asked for while one runs follows that one.
EM_JS(void, daub_attach_page, (), {
    const saves = {running: false, again: false, queued: false};
    const save = function() {
        if (saves.running) {
            saves.again = true;
            return;
        }
        saves.running = true;
        FS.syncfs(false, function(e) {
            saves.running = false;
            if (e) console.warn("daub: the saves could not be written to this browser's storage: " + e);
            if (saves.again) {
                saves.again = false;
                save();
            }
        });
    };
    Module["daubSaveSoon"] = function() {
        if (saves.queued) return;
        saves.queued = true;
        setTimeout(function() {
            saves.queued = false;
            save();
        }, 0);
    };
    const page = window["daub"] || (window["daub"] = {});
    document.addEventListener("visibilitychange", function() {
        const hidden = document.visibilityState === "hidden";
        if (hidden) save();
        Module["_daub_web_page_hidden"](hidden ? 1 : 0);
    });
    window.addEventListener("pagehide", save);
    const followSafeArea = function() {
        const insets = page.safeArea ? page.safeArea() : {left: 0, top: 0, right: 0, bottom: 0};
        const scale = window.devicePixelRatio || 1;
        Module["_daub_web_safe_area"](insets.left * scale, insets.top * scale,
                                      insets.right * scale, insets.bottom * scale);
    };
    window.addEventListener("resize", followSafeArea);
    followSafeArea();
    page.keys = function() { return JSON.parse(UTF8ToString(Module["_daub_web_keys"]())); };
    page.scene = function() { return UTF8ToString(Module["_daub_web_scene"]()); };
    page.layout = function() { return JSON.parse(UTF8ToString(Module["_daub_web_layout"]())); };
});

EM_JS(void, daub_save_soon, (), { Module["daubSaveSoon"](); });

EM_JS(void, daub_show_stop, (const char* message), {
    const text = UTF8ToString(message);
    const page = window["daub"];
    if (page && page.stop) page.stop(text);
    else document.body.textContent = text;
});

EM_JS(void, daub_first_frame_drawn, (), {
    const page = window["daub"];
    if (page && page.firstFrame) page.firstFrame();
});

// clang-format on

// --- the calls back into the game ---------------------------------------------------------------

namespace {
// The answers' text lives until the next answer: the page copies it out at once.
const char* answer(std::string value) {
    static std::string text;
    text = std::move(value);
    return text.c_str();
}
const char* answer(const Json& value) {
    return answer(writeCompact(value));
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void daub_web_data_folder_opened(int code) {
    WebPage::DataFolderOpening opening;
    if (code == kHeldElsewhere) {
        opening.heldElsewhere = true;
        opening.error = "daub is already open in another tab of this browser";
    } else if (code != kOpened) {
        opening.error = openingError;
    }
    if (openedCallback) openedCallback(opening);
}

EMSCRIPTEN_KEEPALIVE void daub_web_page_hidden(int hidden) {
    if (hidden)
        emscripten_pause_main_loop();
    else
        emscripten_resume_main_loop();
}

EMSCRIPTEN_KEEPALIVE void daub_web_safe_area(double left, double top, double right, double bottom) {
    Screen::setSafeArea({static_cast<float>(left), static_cast<float>(top),
                         static_cast<float>(right), static_cast<float>(bottom)});
}

EMSCRIPTEN_KEEPALIVE const char* daub_web_keys() {
    Json keys = Json::object();
    if (attachedStore)
        for (const SettingEntry& entry : attachedStore->entries())
            std::visit([&](const auto& held) { keys[entry.first] = held; }, entry.second);
    return answer(keys);
}

EMSCRIPTEN_KEEPALIVE const char* daub_web_scene() {
    Engine* engine = Engine::current();
    return answer(engine ? engine->activeScene().name() : std::string());
}

// The screen's rectangles as the game reports them (daub replay --layout gives the same): what a
// test's finger presses to reach a sponge or a button.
EMSCRIPTEN_KEEPALIVE const char* daub_web_layout() {
    return answer(layoutReport ? layoutReport() : Json::object());
}
}

namespace {
void frameThenTellThePage() {
    hostedFrame();
    if (firstFrameTold) return;
    firstFrameTold = true;
    daub_first_frame_drawn();
}
}  // namespace

// --- the face -----------------------------------------------------------------------------------

namespace WebPage {

void openDataFolder(const std::string& folder, DataFolderOpened then) {
    openedCallback = then;
    daub_claim_tab_and_mount(folder.c_str(), openingError, static_cast<int>(sizeof openingError));
}

void attach(SettingsStore& store) {
    attachedStore = &store;
    store.setCommitHook([] { daub_save_soon(); });
    daub_attach_page();
}

void reportLayout(LayoutReport report) {
    layoutReport = report;
}

void runFrames(void (*frame)()) {
    hostedFrame = frame;
    emscripten_set_main_loop(frameThenTellThePage, 0, true);
}

void showStop(const std::string& message) {
    daub_show_stop(message.c_str());
}

}  // namespace WebPage
