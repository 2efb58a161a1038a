/*
 * Builds the canvas pieces on top of one another: uiNode makes a child with a RectTransform and
 * leaves the placing to placeUi, fillingNode calls uiNode with a stretched box, and shadeNode
 * marks such a node as covering the whole screen. addStoreNotice puts these together into a card
 * and hands its parts to a StoreNotice. Along an axis where the anchors differ, a box's size is
 * added to the anchored span, so a width of -80 means 80 narrower than the parent.
 */
#include "content/ui_parts.h"

#include <algorithm>

#include "flow/store_notice.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

Node& uiNode(Node& parent, const char* name, const UiBox& box) {
    Node& node = parent.createChild(name);
    node.addComponent<RectTransform>();
    placeUi(node, box);
    return node;
}

void placeUi(Node& node, const UiBox& box) {
    auto* rt = node.getComponent<RectTransform>();
    if (!rt) rt = &node.addComponent<RectTransform>();
    rt->anchorMin = box.anchorMin;
    rt->anchorMax = box.anchorMax;
    rt->pivot = box.pivot;
    rt->sizeDelta = box.size;
    rt->anchoredPosition = box.position;
}

UiBox boxOf(const Node& node) {
    const auto* rt = node.getComponent<RectTransform>();
    // A node without a RectTransform reads as filling its parent, not as UiBox's own default,
    // which is an empty box at the centre.
    if (!rt) return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition};
}

Node& fillingNode(Node& parent, const char* name) {
    return uiNode(parent, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
}

Node& shadeNode(Node& parent, const char* name) {
    Node& node = fillingNode(parent, name);
    // The pointer is never null: uiNode, called through fillingNode, has just added the
    // RectTransform.
    node.getComponent<RectTransform>()->coversWholeScreen = true;
    return node;
}

Text& label(Node& node, const std::string& words, float size, Color color,
            TextAlignment alignment) {
    auto& text = node.addComponent<Text>();
    text.text = words;
    // A size of 80 may shrink to 40; 44 stops at 36, since its half would be 22; 30 may go down to
    // 15.
    text.style.fontSize = size;
    // A text that does not fit its box shrinks rather than spill.
    // Words stay readable; a figure smaller than that from the start (a dot's number) may still
    // shrink to fit.
    text.style.minFontSize = size >= kSmallestReadableText
                                 ? std::max(size * kSmallestTextShare, kSmallestReadableText)
                                 : size * kSmallestTextShare;
    text.style.alignment = alignment;
    text.color = color;
    return text;
}

namespace ui {

void addPlainCamera(Scene& scene) {
    Node& eye = scene.createNode("Main Camera");
    eye.tag = "MainCamera";
    eye.setPosition({0.0f, 10.0f, 0.0f});
    // The view runs straight down, parallel to the Y axis, so Y cannot serve as the up direction;
    // +Z takes its place.
    eye.setRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& camera = eye.addComponent<Camera>();
    camera.orthographic = true;
    camera.clearColor = kBackground;
}

void addStoreNotice(Node& canvasRoot) {
    Node& holder = fillingNode(canvasRoot, "Store notice");
    // The component sits on the holder, outside the shade it gets as its panel, so hiding the
    // panel does not hide the component's own node.
    auto& notice = holder.addComponent<StoreNotice>();
    Node& shade = shadeNode(holder, "Shade");
    shade.addComponent<Image>().color = kInk.withAlpha(0.45f);
    Node& card = uiNode(shade, "Card", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 900}, {0, 0}});
    card.addComponent<Image>().color = kFloor;
    Node& title = uiNode(card, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 150}, {0, -50}});
    // Measured from the bottom of the 900 high card, the message spans 240 to 700: the title
    // starts at 700 and the button ends at 210. Changing one height means changing the others.
    Node& message = uiNode(card, "Message", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -440}, {0, 20}});
    Node& close = uiNode(card, "Close", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {420, 150}, {0, 60}});
    close.addComponent<Image>().color = kPastels[1];
    label(fillingNode(close, "Caption"), "OK", 80, kInk);

    notice.panel = shade;
    notice.title = label(title, "", 68, kInk);
    notice.message = label(message, "", 44, kInk);
    notice.closeButton = close.addComponent<Button>();
}

}  // namespace ui
