/*
 * Reports store trouble on one panel when the scene starts. start picks at most one message, and a
 * kept-aside store comes before a failed save. The text builders depend only on their arguments,
 * while show and close work the panel, and each wired node may be absent.
 */
#include "flow/store_notice.h"

#include "platform/core/engine.h"
#include "platform/store/settings.h"

void StoreNotice::start() {
    if (panel) panel->setActive(false);
    StoreReport* report = Engine::currentService<StoreReport>();
    if (report && report->keptAside) {
        show(titleFor(*report->keptAside), messageFor(*report->keptAside));
        // Clearing the entry is what makes this notice appear once. The return leaves the save
        // failure unasked, so the two never compete for the panel.
        report->keptAside.reset();
        return;
    }
    SettingsStore* store = Settings::find();
    if (const std::optional<std::string> cause = store ? store->takeSaveFailure() : std::nullopt)
        show(kSaveFailureTitle, messageForSaveFailure(*cause));
}

void StoreNotice::show(const std::string& titleText, const std::string& messageText) {
    if (panel) panel->setActive(true);
    if (title) title->text = titleText;
    if (message) message->text = messageText;
    // start reaches show at most once, so a single start adds a single listener.
    if (closeButton) closeButton->onClick.addListener(*this, [this] { close(); });
}

void StoreNotice::close() {
    if (panel) panel->setActive(false);
}

std::string StoreNotice::titleFor(const KeptAsideStore& kept) {
    return kept.reason == KeptAsideStore::Reason::newer ? "Saved by a newer daub"
                                                        : "Saved progress was damaged";
}

// The file's name on a line of its own: it is long and has no spaces to wrap at.
std::string StoreNotice::messageFor(const KeptAsideStore& kept) {
    // Only the last part of the path is shown, and the leading blank line lets the same tail
    // follow either sentence.
    const std::string keptAs = "\n\nIt is kept, untouched, as\n" + kept.keptAs.filename().string();
    if (kept.reason == KeptAsideStore::Reason::newer)
        return "Your progress was saved by a newer version of daub, which this one cannot read, "
               "so the game starts afresh." +
               keptAs;
    return "Your saved progress could not be read, so the game starts afresh." + keptAs;
}

std::string StoreNotice::messageForSaveFailure(const std::string& cause) {
    return "Progress cannot be saved: " + cause +
           ".\n\nThe game goes on and saves again at the next level; what was saved before is "
           "kept.";
}
