// The render side's lists belong to their engine: a later engine starts with none of them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_registry.h"
#include "platform/render/shader.h"
#include "platform/render/soft_dot.h"

namespace {

// Two engines run one after the other, and what the first one registered is looked up again under
// the second.
TEST(RenderRegistry, NothingOutlivesItsEngine) {
    uint64_t firstRevision = 0;
    {
        // The closing brace of this scope destroys the engine before the next one is built.
        Engine engine;
        Node& node = engine.activeScene().createNode("Eye");
        node.addComponent<Camera>();
        node.addComponent<Light>();
        Shaders::add({"Test/EngineOwned", "void main() {}", "void main() {}"});
        softDotMaterial()->setColor(Color(1, 0, 0));
        firstRevision = Shaders::revision();
        // These two checks prove that the registrations took hold; without them the empty results
        // further down could pass for nothing.
        ASSERT_EQ(Camera::enabledCameras().size(), 1u);
        ASSERT_NE(Shaders::find("Test/EngineOwned"), nullptr);
    }
    Engine engine;
    EXPECT_TRUE(Camera::enabledCameras().empty());
    EXPECT_EQ(RenderRegistry::current().enabled<Light>().size(), 0u);
    EXPECT_EQ(Shaders::find("Test/EngineOwned"), nullptr);
    EXPECT_NE(Shaders::find("Lit"), nullptr) << "the built-in shaders are there again";
    EXPECT_EQ(softDotMaterial()->color(), Color::white()) << "a shared material of its own";
    // An equal number would tell a material that its earlier shader lookup still holds.
    EXPECT_NE(Shaders::revision(), firstRevision) << "a material resolved before looks again";
}

}  // namespace
