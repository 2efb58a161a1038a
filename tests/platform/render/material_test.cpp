// Shared materials and the renderer's own copy.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Covers who owns a material: renderers point at a shared one until one of them asks for its own.
// From then on that renderer uses its copy, and changes to it stay away from the others. The tests
// tell copy from original by address, and the fixture hands the same shared material to each
// renderer made by its helper.
class MaterialSharing : public testing::Test {
protected:
    MeshRenderer& renderer(const char* name) {
        auto& r = engine.activeScene().createNode(name).addComponent<MeshRenderer>();
        r.setSharedMaterial(shared);
        return r;
    }
    Engine engine;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Lit", "Tile");
};

TEST_F(MaterialSharing, ChangeToTheSharedMaterialShowsOnEveryRenderer) {
    auto& a = renderer("A");
    auto& b = renderer("B");
    a.sharedMaterial()->setColor(Color(1, 0, 0));
    EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));
}

TEST_F(MaterialSharing, OwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    auto& a = renderer("A");
    auto& b = renderer("B");
    shared->setFloat("_Power", -0.5f);
    Material& own = a.material();
    own.setColor(Color(0, 1, 0));
    // A second call returns the same object, so a reference kept from the first stays in use and
    // its changes are not lost.
    EXPECT_EQ(&a.material(), &own);
    // Once a copy exists, sharedMaterial() returns that copy, not the material that was assigned.
    EXPECT_NE(a.sharedMaterial(), shared.get());
    EXPECT_FLOAT_EQ(own.getFloat("_Power"), -0.5f) << "a copy of the shared values";
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(b.sharedMaterial(), shared.get());
}

TEST_F(MaterialSharing, AssigningASharedMaterialDropsTheOwnCopy) {
    auto& a = renderer("A");
    a.material().setColor(Color(0, 1, 0));
    a.setSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared.get());
    EXPECT_NE(&a.material(), shared.get()) << "a fresh copy again";
}

TEST_F(MaterialSharing, RendererWithoutMaterialGetsADefaultLitOne) {
    auto& r = engine.activeScene().createNode("Bare").addComponent<MeshRenderer>();
    // Nothing is made until material() is called; reading the shared one leaves the renderer bare.
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    EXPECT_EQ(r.material().shaderName, "Lit");
}

TEST_F(MaterialSharing, OwnCopiesOfAllMaterials) {
    auto& r = renderer("A");
    auto second = std::make_shared<Material>("Unlit");
    r.setSharedMaterials({shared, second});
    const auto copies = r.materials();
    ASSERT_EQ(copies.size(), 2u);
    // The copy must be a different object at the second place too, not just at the first.
    EXPECT_NE(copies[1], second.get());
    EXPECT_EQ(copies[1]->shaderName, "Unlit");
}

}  // namespace
