#pragma once
// The pieces the scenes' canvases are built from: the pastel palette, a placed rectangle, a label,
// and the card that tells of a saved-progress store kept aside at start-up.
#include "platform/core/node.h"
#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/ui/text.h"

namespace ui {

inline const Color kBackground = Color::fromHex("#F3E9DF");
inline const Color kFloor = Color::fromHex("#FBF6EF");
inline const Color kInk = Color::fromHex("#4A4458");
inline const Color kPastels[] = {Color::fromHex("#F6A6B2"), Color::fromHex("#A8D8EA"),
                                 Color::fromHex("#FFD8A8"), Color::fromHex("#B8E0C2"),
                                 Color::fromHex("#CDB4DB")};

Node& rectNode(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
               Vec2 size, Vec2 position);
Text& label(Node& node, const char* words, float size, Color color, TextAlignment alignment);
// Shown by its StoreNotice only when the store was kept aside; built last, so it lies on top.
void addStoreNotice(Node& canvasRoot);

}  // namespace ui
