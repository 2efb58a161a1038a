#pragma once
// A canvas on the default headless screen (1080 x 2340 pixels, so one pixel per canvas unit) and
// helpers to place UI nodes on it.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

class UiTest : public testing::Test {
protected:
    Engine engine;
    InputService& input = engine.addService<InputService>();
    EventSystem& events = engine.addService<EventSystem>();
    Canvas& canvas = engine.activeScene().createNode("Canvas").addComponent<Canvas>();

    // A node under `parent` (the canvas when none), centred at `center`, of `size`.
    Node& element(const std::string& name, Vec2 center, Vec2 size, Node* parent = nullptr) {
        Node& node = (parent ? *parent : canvas.node()).createChild(name);
        auto& rt = node.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = center;
        rt.sizeDelta = size;
        return node;
    }

    InputScript& script() { return input.script(); }
};
