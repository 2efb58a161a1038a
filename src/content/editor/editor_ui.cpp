/*
 * Builds a button from one node with an image, a caption and a listener tied to its owner.
 */
#include "content/editor/editor_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

Button& toolButton(Node& parent, const char* name, const std::string& caption, const UiBox& box,
                   Color color, Component& owner, std::function<void()> onClick) {
    Node& node = uiNode(parent, name, box);
    node.addComponent<Image>().color = color;
    Text& text = label(fillingNode(node, "Caption"), caption, 40, ui::kInk);
    // Leaves presses on the caption to the button beneath it.
    text.raycastTarget = false;
    auto& button = node.addComponent<Button>();
    button.onClick.addListener(owner, std::move(onClick));
    return button;
}
