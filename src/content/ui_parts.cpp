#include "content/ui_parts.h"

#include "flow/store_notice.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ui {

Node& rectNode(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
               Vec2 size, Vec2 position) {
    Node& node = parent.createChild(name);
    auto& rt = node.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return node;
}

Text& label(Node& node, const char* words, float size, Color color, TextAlignment alignment) {
    auto& text = node.addComponent<Text>();
    text.text = words;
    text.style.fontSize = size;
    text.style.alignment = alignment;
    text.color = color;
    return text;
}

void addStoreNotice(Node& canvasRoot) {
    Node& holder =
        rectNode(canvasRoot, "Store notice", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& notice = holder.addComponent<StoreNotice>();
    Node& shade = rectNode(holder, "Shade", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade.addComponent<Image>().color = kInk.withAlpha(0.45f);
    Node& card = rectNode(shade, "Card", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 900}, {0, 0});
    card.addComponent<Image>().color = kFloor;
    Node& title = rectNode(card, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {-80, 150}, {0, -50});
    Node& message = rectNode(card, "Message", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -440}, {0, 20});
    Node& close = rectNode(card, "Close", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 60});
    close.addComponent<Image>().color = kPastels[1];
    Node& caption = rectNode(close, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label(caption, "OK", 80, kInk, TextAlignment::Center);

    notice.panel = shade;
    notice.title = label(title, "", 68, kInk, TextAlignment::Center);
    notice.message = label(message, "", 44, kInk, TextAlignment::Center);
    notice.closeButton = close.addComponent<Button>();
}

}  // namespace ui
