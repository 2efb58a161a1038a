/*
 * Turns a store report's kept-aside entry into a panel with a title, a message and a close button.
 * awake() does the work once: it looks for the entry, fills in the texts and then clears it, so a
 * later notice finds nothing and hides its panel.
 */
#include "flow/store_notice.h"

#include "platform/core/engine.h"

void StoreNotice::awake() {
    StoreReport* report = Engine::currentService<StoreReport>();
    const bool shown = report && report->keptAside;
    if (panel) panel->setActive(shown);
    if (!shown) return;
    if (title) title->text = titleFor(*report->keptAside);
    if (message) message->text = messageFor(*report->keptAside);
    if (closeButton) closeButton->onClick.addListener(*this, [this] { close(); });
    // Cleared last, because both texts above are built from this entry.
    report->keptAside.reset();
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
    // filename() drops the directories, so the player sees just the file's own name.
    const std::string keptAs = "\n\nIt is kept, untouched, as\n" + kept.keptAs.filename().string();
    if (kept.reason == KeptAsideStore::Reason::newer)
        return "Your progress was saved by a newer version of daub, which this one cannot read, "
               "so the game starts afresh." +
               keptAs;
    return "Your saved progress could not be read, so the game starts afresh." + keptAs;
}
