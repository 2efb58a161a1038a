/*
 * Builds the rating dialog's canvas and hands its parts to a RatingDialog component: the panel,
 * the star buttons and the "Not now" button. It then adds the RateApp component on a separate
 * node. Only layout and wiring happen here; no click handler is attached.
 */
#include "content/level_map/rating_prompt.h"

#include "content/ui_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "services/rate_app.h"
#include "services/rating_dialog.h"

namespace {
constexpr int kStars = 5;
constexpr float kStarSize = 150.0f;
constexpr float kStarGap = 20.0f;
constexpr int kPromptSortOrder = 50;  // over the map's canvas
}  // namespace

void addRatingPrompt(Scene& scene) {
    Node& root = scene.createNode("RatingCanvas");
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = kPromptSortOrder;
    // By the screen's density, so that a star and "Not now" keep a finger's size either way up.
    canvas.scaling = Canvas::Scaling::ByDensity;
    // Sits on the canvas root and not on the shade, so that hiding the panel leaves the dialog's
    // own node active.
    auto& dialog = root.addComponent<RatingDialog>();
    Node& shade = shadeNode(root, "Shade");
    shade.addComponent<Image>().color = ui::kInk.withAlpha(0.45f);
    // A child of the shade, so it shows and hides with it. The width of -120 leaves 60 free on
    // each side.
    Node& card = uiNode(shade, "Card", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, 760}, {0, 0}});
    card.addComponent<Image>().color = ui::kFloor;
    Node& title = uiNode(card, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 150}, {0, -70}});
    label(title, "Enjoying daub?", 80, ui::kInk, TextAlignment::Center);
    Node& line = uiNode(card, "Line", {{0, 1}, {1, 1}, {0.5f, 1}, {-120, 120}, {0, -220}});
    label(line, "Tap a star to rate it", 50, ui::kInk.withAlpha(0.75f), TextAlignment::Center);

    // Five stars of 150 and four gaps of 20 make a row of 830.
    const float row = kStars * kStarSize + (kStars - 1) * kStarGap;
    for (int k = 0; k < kStars; ++k) {
        // Centres the row on the card: the stars' centres fall at -340, -170, 0, 170 and 340.
        const float x = -row / 2 + kStarSize / 2 + static_cast<float>(k) * (kStarSize + kStarGap);
        Node& star =
            uiNode(card, "Star",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kStarSize, kStarSize}, {x, -10}});
        label(star, "\xE2\x98\x85", 140, ui::kPastels[2], TextAlignment::Center);
        // Buttons are added from left to right, so index 0 is the leftmost star.
        dialog.stars.emplace_back(star.addComponent<Button>());
    }
    Node& notNow = uiNode(card, "NotNow", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 70}});
    notNow.addComponent<Image>().color = ui::kPastels[1];
    Node& caption = uiNode(notNow, "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label(caption, "Not now", 70, ui::kInk, TextAlignment::Center);
    dialog.notNowButton = notNow.addComponent<Button>();
    // The shade holds the card and everything on it, so this one node stands for the whole dialog.
    dialog.panel = shade;

    scene.createNode("RateApp").addComponent<RateApp>();
}
