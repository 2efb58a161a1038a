/*
 * Keeps the completion callback of one review prompt. open() stores it and shows the panel; a
 * button press or the component's destruction takes it out and calls it.
 */
#include "services/rating_dialog.h"

#include "platform/core/node.h"
#include "platform/services/publisher_services.h"
#include "platform/ui/button.h"

void RatingDialog::awake() {
    if (panel) panel->setActive(false);
    for (const Ref<Button>& star : stars)
        if (star) star->onClick.addListener(*this, [this] { close(); });
    if (notNowButton) notNowButton->onClick.addListener(*this, [this] { close(); });
    if (auto* publisher = Engine::currentService<PublisherServices>())
        publisher->storeReview.setDialog(
            [this](std::function<void(std::string)> finished) { open(std::move(finished)); });
}

void RatingDialog::onDestroy() {
    if (auto* publisher = Engine::currentService<PublisherServices>())
        publisher->storeReview.setDialog({});
    // A prompt open when its scene goes is closed unanswered, which still ends the flow.
    if (finished_) std::exchange(finished_, {})("the prompt's scene was unloaded");
}

bool RatingDialog::isOpen() const {
    return panel && panel->activeSelf();
}

void RatingDialog::open(std::function<void(std::string error)> finished) {
    finished_ = std::move(finished);
    if (panel) panel->setActive(true);
}

void RatingDialog::close() {
    if (panel) panel->setActive(false);
    // finished_ is emptied before the call, so a second press finds nothing to call and a callback
    // that reopens the prompt keeps its new one.
    if (finished_) std::exchange(finished_, {})("");
}
