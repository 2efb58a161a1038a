// A Text keeps its layout from frame to frame and lays out again only after a change.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/assets_font.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_service.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

// Counts how often one Text is laid out while the engine steps frames, read from layoutRevision().
// SetUp builds the label and leaves two pointers, one to the Text and one to its box size, and the
// tests write through them between steps. One test holds the label steady, the other changes one
// layout input at a time.
class TextLayoutCache : public UiTest {
protected:
    void SetUp() override {
        engine.addService<RenderService>(std::make_unique<NullRenderBackend>(1080, 2340));
        useTheAssetsFont();
        ASSERT_NE(Font::defaultFont(), nullptr) << "the Assets' font does not load";
        Node& node = element("Label", {540, 1170}, {600, 200});
        // Points into the component itself, so writing *box resizes the label.
        box = &node.getComponent<RectTransform>()->sizeDelta;
        label = &node.addComponent<Text>();
        label->text = "Swipe a sponge";
    }

    Vec2* box = nullptr;
    Text* label = nullptr;
};

TEST_F(TextLayoutCache, SteadyTextIsLaidOutOnce) {
    engine.stepFrames(5);
    EXPECT_EQ(label->layoutRevision(), 1);
    label->color = Color(1, 0, 0);  // colour is not layout
    engine.stepFrames(2);
    EXPECT_EQ(label->layoutRevision(), 1);
}

TEST_F(TextLayoutCache, EachChangeLaysOutOnceAgain) {
    // Loaded from the same path, so only the Font object differs.
    std::shared_ptr<Font> otherFont = Font::load(Font::defaultFont()->path());
    ASSERT_NE(otherFont, nullptr);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"text", [&] { label->text = "Swipe a sponge up"; }},
        {"font size", [&] { label->style.fontSize = 48.0f; }},
        {"alignment", [&] { label->style.alignment = TextAlignment::Right; }},
        {"wrap", [&] { label->style.wrap = false; }},
        {"box", [&] { *box = Vec2(300, 200); }},
        {"font", [&] { label->font = otherFont; }},
    };
    // Gets the first layout over with; otherwise it would be counted as the text change's.
    engine.step();
    // Changes pile up: wrap is still off when the box narrows to 300.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const int before = label->layoutRevision();
        change();
        // One frame would show the new layout; the others show that it is not repeated.
        engine.stepFrames(3);
        EXPECT_EQ(label->layoutRevision(), before + 1);
    }
}

}  // namespace
