#include "content/main_final/level_counter_bar.h"

#include <memory>

#include "content/main_final/hud_icons.h"
#include "content/ui_parts.h"
#include "flow/game_controller.h"
#include "flow/level_counter.h"
#include "platform/core/node.h"
#include "platform/render/animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
const Color kPaper = Color::fromHex("#FFFDF8");
const Color kPink = Color::fromHex("#F28DA6");
const Color kMuted = Color::fromHex("#DCD2C8");
constexpr int kCircles = 10;
constexpr float kStep = 96.0f;  // from one circle's centre to the next
constexpr float kCircleSize = 62.0f;

Image& picture(Node& parent, const char* name, std::shared_ptr<Sprite> sprite, const UiBox& box,
               Color color) {
    auto& image = uiNode(parent, name, box).addComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

UiBox centred(float width, float height, float x = 0.0f) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, height}, {x, 0}};
}

// The first bar leads in from the left of the first circle; the whole is centred.
float circleX(int k) {
    // The row reaches 98 left of the first centre but only 31 right of the last, so it is shifted
    // by (98 - 31) / 2 = 33.5. The centres then run from -398.5 to 465.5 and the ends lie at
    // -496.5 and 496.5.
    constexpr float kLeadIn = (kStep + 2.0f - kCircleSize / 2.0f) / 2.0f;
    return (static_cast<float>(k) - (kCircles - 1) / 2.0f) * kStep + kLeadIn;
}

// The line from a circle to the next grows from its circle when played.
void addConnector(Node& circle) {
    // The holder is a point on the circle's right edge, and scaling it stretches the line to the
    // right only, over the 96 - 62 = 34 units to the next circle.
    Node& holder = uiNode(circle, "Connector", {{1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0}});
    Node& line = uiNode(holder, "Line",
                        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kStep - kCircleSize, 10}, {0, 0}});
    line.addComponent<Image>().color = kPink;
    auto clip = std::make_shared<AnimationClip>("Grow", 0.4f);
    clip->addScaleKeys("", {{0.0f, {0.0f, 1.0f, 1.0f}}, {0.4f, {1.0f, 1.0f, 1.0f}}});
    auto& animation = holder.addComponent<Animation>();
    animation.clip = clip;
    animation.playAutomatically = false;
}

// A ring that swells and fades around the circle of the level being played, three times, and
// then rests faded out: a level left alone stands still and costs no frames.
void addPulse(Node& circle) {
    Image& ring = picture(circle, "AnimationCircle", HudIcons::ring(),
                          centred(kCircleSize, kCircleSize), kPink);
    ring.setEnabled(false);
    constexpr float kPulse = 1.2f;
    constexpr int kPulses = 3;
    auto clip = std::make_shared<AnimationClip>("Pulse", kPulse * kPulses);
    std::vector<std::pair<float, Vec3>> scales;
    std::vector<std::pair<float, float>> alphas;
    for (int k = 0; k < kPulses; ++k) {
        // Each pulse starts again from the small ring a moment after the last one faded.
        const float start = kPulse * static_cast<float>(k) + (k ? 1e-3f : 0.0f);
        scales.insert(scales.end(), {{start, Vec3(1.0f)}, {kPulse * (k + 1), Vec3(1.6f)}});
        alphas.insert(alphas.end(), {{start, 1.0f}, {kPulse * (k + 1), 0.0f}});
    }
    clip->addScaleKeys("", scales, KeyShape::Linear);
    clip->addAlphaKeys("", alphas, KeyShape::Linear);
    auto& animation = ring.node().addComponent<Animation>();
    animation.clip = clip;
    animation.playAutomatically = false;
}

Node& addCircle(Node& slot, int k) {
    Image& disc =
        picture(slot, "Circle", HudIcons::disc(), centred(kCircleSize, kCircleSize), kPink);
    Node& circle = disc.node();
    addConnector(circle);
    addPulse(circle);
    // Inside the disc; five digits shrink to fit it on one line.
    const std::string name = "Dot " + std::to_string(k + 1);
    label(uiNode(circle, name.c_str(), centred(48, 34)), "", 28, kPaper).style.wrap = false;
    return circle;
}
}  // namespace

Node& addLevelCounter(Node& root, GameController& game) {
    Node& bar =
        uiNode(root, "Level counter", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {980, 110}, {0, -285}});
    auto& counter = bar.addComponent<LevelCounter>();
    counter.indicators = {HudIcons::pill(kMuted), HudIcons::pill(kPink)};
    for (int k = 0; k < kCircles; ++k)
        counter.bars.emplace_back(&picture(bar, "Bar", counter.indicators[0],
                                           centred(kStep + 4, 22, circleX(k) - kStep / 2),
                                           Color(1, 1, 1)));
    for (int k = 0; k < kCircles; ++k) {
        Node& slot = picture(bar, "Slot", HudIcons::disc(),
                             centred(kCircleSize, kCircleSize, circleX(k)), kMuted)
                         .node();
        counter.activeCircles.emplace_back(&addCircle(slot, k));
    }
    game.levelCircles = bar;
    return bar;
}
