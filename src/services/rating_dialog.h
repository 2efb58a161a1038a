#pragma once
// RatingDialog: the store review's prompt in the game's look, five stars and "Not now". While it
// lives it is the store review's dialog; closing it by any button completes the review flow.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Button;

class RatingDialog : public Component {
public:
    Ref<Node> panel;
    std::vector<Ref<Button>> stars;
    Ref<Button> notNowButton;

    void awake() override;
    void onDestroy() override;
    bool isOpen() const;

private:
    void open(std::function<void(std::string error)> finished);
    void close();

    std::function<void(std::string error)> finished_;
};
