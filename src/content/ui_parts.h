#pragma once
// The pieces the scenes' canvases are built from: a placed node, a label, the pastel palette, and
// the card that tells of a saved-progress store kept aside at start-up.
#include <string>

#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/render/text_layout.h"

class Node;
class Scene;
class Text;

// Where a UI node sits in its parent, as a RectTransform takes it.
struct UiBox {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{0.0f, 0.0f};
    Vec2 position{0.0f, 0.0f};
};

Node& uiNode(Node& parent, const char* name, const UiBox& box);
// Sets where a UI node sits; boxOf reads it back.
void placeUi(Node& node, const UiBox& box);
UiBox boxOf(const Node& node);
// A child that fills its parent's rectangle.
Node& fillingNode(Node& parent, const char* name);
// A filling child whose own images cover the whole screen, past the safe area: a shade or a fade,
// which must leave no strip of the screen uncovered.
Node& shadeNode(Node& parent, const char* name);
// A label shrinks to fit its box, to kSmallestTextShare of its size at most, and one that starts
// at kSmallestReadableText or more never below it: 12 sp on a canvas that keeps its size by the
// screen's density (three units a dp), as the game's canvases do.
inline constexpr float kSmallestTextShare = 0.5f;
inline constexpr float kSmallestReadableText = 36.0f;
Text& label(Node& node, const std::string& words, float size, Color color,
            TextAlignment alignment = TextAlignment::Center);

namespace ui {
inline const Color kBackground = Color::fromHex("#F3E9DF");
inline const Color kFloor = Color::fromHex("#FBF6EF");
inline const Color kInk = Color::fromHex("#4A4458");
inline const Color kPastels[] = {Color::fromHex("#F6A6B2"), Color::fromHex("#A8D8EA"),
                                 Color::fromHex("#FFD8A8"), Color::fromHex("#B8E0C2"),
                                 Color::fromHex("#CDB4DB")};

// An orthographic camera looking down that clears to the background: the one behind a scene
// that is all canvas.
void addPlainCamera(Scene& scene);

// Shown by its StoreNotice only when the store was kept aside or cannot be written; built last,
// so it lies on top.
void addStoreNotice(Node& canvasRoot);
}  // namespace ui
