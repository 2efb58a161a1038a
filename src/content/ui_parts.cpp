#include "content/ui_parts.h"

#include "platform/core/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

Node& uiNode(Node& parent, const char* name, const UiBox& box) {
    Node& node = parent.createChild(name);
    auto& rt = node.addComponent<RectTransform>();
    rt.anchorMin = box.anchorMin;
    rt.anchorMax = box.anchorMax;
    rt.pivot = box.pivot;
    rt.sizeDelta = box.size;
    rt.anchoredPosition = box.position;
    return node;
}

Node& fillingNode(Node& parent, const char* name) {
    return uiNode(parent, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
}

Text& label(Node& node, const std::string& words, float size, Color color,
            TextAlignment alignment) {
    auto& text = node.addComponent<Text>();
    text.text = words;
    text.style.fontSize = size;
    text.style.alignment = alignment;
    text.color = color;
    return text;
}
