#pragma once
// Small builders for screen-space UI that the scenes' set-up shares: a placed node and a label.
#include <string>

#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/render/text_layout.h"

class Node;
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
// A child that fills its parent's rectangle.
Node& fillingNode(Node& parent, const char* name);
Text& label(Node& node, const std::string& words, float size, Color color,
            TextAlignment alignment = TextAlignment::Center);
