// The final moment's multiplier blocks and the cage side's flash.
#include "endlevel/cage_side_controller.h"
#include "endlevel/final_moment_block.h"
#include "endlevel/final_moment_generator.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "scenes/main_final_fixture.h"

namespace {
// The tests here never play this board; it only has to load so that the scene around it runs.
const std::string kAnyLevel = levelDocument(R"([[1,1,1,1],[1,101,101,1],[1,1,1,1]])",
                                            R"([{"xInd":1,"yInd":1,"colorCode":101}])");

// A block with its body below it, as the template's parts are laid out.
Node& multiplierBlock(Node& parent) {
    // The label hangs beside the body, not below it, so stretching the body to a step's height
    // leaves the text unscaled. The tests reach the body as the parent of the mesh renderer's
    // node.
    Node& root = parent.createChild("FinalMomentBlock");
    auto& block = root.addComponent<FinalMomentBlock>();
    Node& body = root.createChild("Body");
    Node& mesh = body.createChild("Mesh");
    auto& renderer = mesh.addComponent<MeshRenderer>();
    renderer.mesh = MeshBuilder::box(Vec3(1.0f));
    block.meshRenderer = renderer;
    block.textMultiplier = root.createChild("Label").addComponent<TextMesh>();
    return root;
}

class FinalMoment : public MainFinalFixture {
protected:
    void SetUp() override { play(kAnyLevel); }
    Scene& scene() { return engine.activeScene(); }

    // Sets up a generator but makes no blocks yet: each test fills in its own values, sets
    // regenerate and steps the engine once.
    FinalMomentGenerator& generator(int blocks, bool stairs) {
        Engine::BuildScope build(engine);
        auto& made = scene().createNode("FinalMoment").addComponent<FinalMomentGenerator>();
        made.finalMomentBlockPrefab = multiplierBlock;
        made.totalNumberOfBlocks = blocks;
        made.stairs = stairs;
        return made;
    }
    // Gathers the row in child order, which the tests take as block order. Children already marked
    // for destruction are left out, so blocks cleared by a regeneration do not count.
    std::vector<FinalMomentBlock*> blocks(FinalMomentGenerator& made) {
        std::vector<FinalMomentBlock*> found;
        for (int i = 0; i < made.origin->childCount(); ++i)
            if (!made.origin->child(i)->destroyRequested())
                found.push_back(made.origin->child(i)->getComponent<FinalMomentBlock>());
        return found;
    }
};
}  // namespace

TEST_F(FinalMoment, TheStaircaseCarriesItsLabelsHeightsAndPlaces) {
    FinalMomentGenerator& made = generator(5, true);
    made.multiplierStart = 1.0f;
    made.multiplierIncrementFactor = 0.5f;
    made.xOffset = 2.0f;
    made.yOffset = 0.25f;
    made.zOffset = 0.5f;
    made.listOfMaterials = {std::make_shared<Material>()};
    // The flag works as a one-shot request: the next frame builds the row and sets it back to
    // false.
    made.regenerate = true;
    engine.step();
    EXPECT_FALSE(made.regenerate);
    EXPECT_TRUE(log.contains("generating final moment"));
    // Label k is 1 + 0.5 * k, written without trailing zeros: 1X for k = 0, 1.5X for k = 1. The
    // body's height is k + 1.
    const struct {
        const char* label;
        float height;
    } rows[] = {{"1X", 1}, {"1.5X", 2}, {"2X", 3}, {"2.5X", 4}, {"3X", 5}};
    const std::vector<FinalMomentBlock*> made5 = blocks(made);
    ASSERT_EQ(made5.size(), 5u);
    const Vec3 origin = made.node().position();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const FinalMomentBlock& block = *made5[static_cast<size_t>(k)];
        EXPECT_EQ(block.textMultiplier->text, rows[k].label);
        EXPECT_EQ(block.multiplier, 1.0f + 0.5f * static_cast<float>(k));
        EXPECT_EQ(block.meshRenderer->node().parent()->localScale(),
                  Vec3(10.0f, rows[k].height, 1.0f));
        const auto step = static_cast<float>(k);
        // Each step goes back by the block's depth of 1 plus zOffset 0.5, while x and y advance by
        // their offsets alone. Block 4 therefore stands at origin + (8, 1, 6).
        EXPECT_EQ(block.node().position(), origin + Vec3(2.0f * step, 0.25f * step, 1.5f * step));
    }
    // Without stairs the blocks keep height 1, so the second block is 1 high where the staircase
    // made it 2.
    made.stairs = false;
    // Fewer blocks than before: if the old five stayed, the row would hold seven.
    made.totalNumberOfBlocks = 2;
    made.regenerate = true;
    engine.step();
    const std::vector<FinalMomentBlock*> made2 = blocks(made);
    ASSERT_EQ(made2.size(), 2u) << "a regeneration clears the row first";
    EXPECT_EQ(made2[1]->meshRenderer->node().parent()->localScale().y, 1.0f);
}

TEST_F(FinalMoment, MaterialsTakeTheirTurnsAndTheFirstServesOnceAfterAWrap) {
    FinalMomentGenerator& made = generator(8, false);
    const auto first = std::make_shared<Material>(), second = std::make_shared<Material>();
    made.listOfMaterials = {first, second};
    made.incrementMaterialEveryN = 2;
    made.regenerate = true;
    engine.step();
    // With a change every 2 blocks the first material serves blocks 0 and 1 and the second serves
    // 2 and 3. After the wrap the first serves block 4 alone, the second takes 5 and 6, and the
    // next wrap gives block 7 to the first.
    const Material* expected[] = {first.get(), first.get(),  second.get(), second.get(),
                                  first.get(), second.get(), second.get(), first.get()};
    const std::vector<FinalMomentBlock*> made8 = blocks(made);
    ASSERT_EQ(made8.size(), 8u);
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(made8[k]->meshRenderer->sharedMaterial(), expected[k]) << "block " << k;
}

TEST_F(FinalMoment, NoBlocksAreMadeForACountOfZero) {
    // A count of zero is still a handled request: the log line is written although the row stays
    // empty.
    FinalMomentGenerator& made = generator(0, false);
    made.regenerate = true;
    engine.step();
    EXPECT_TRUE(blocks(made).empty());
    EXPECT_TRUE(log.contains("generating final moment"));
}

TEST_F(FinalMoment, TheCageSideFlashesOncePerTouchOfACageNode) {
    Node& side = scene().createNode("CageSide");
    auto& renderer = side.addComponent<MeshRenderer>();
    renderer.mesh = MeshBuilder::box(Vec3(1.0f));
    renderer.setSharedMaterial(std::make_shared<Material>());
    // Alpha 0 is the resting state. The three colour channels differ from each other so that a
    // flash that altered or mixed them would show in the final comparison.
    renderer.material().setColor(Color{0.2f, 0.4f, 0.6f, 0.0f});
    auto& cage = side.addComponent<CageSideController>();
    Node& bar = scene().createNode("Bar");
    // The tag is what makes this a cage node; the other collider's node has none, and its touch
    // must start nothing.
    bar.tag = "Cage";
    Collider& cageCollider = bar.addComponent<BoxCollider>();
    Collider& other = scene().createNode("Other").addComponent<BoxCollider>();
    engine.step();
    // Counts the flashes that reach the peak, over `frames` frames.
    const auto flashesOver = [&](int frames) {
        int peaks = 0;
        bool wasAtPeak = false;
        for (int f = 0; f < frames; ++f) {
            engine.step();
            const bool atPeak =
                renderer.sharedMaterial()->color().a >= CageSideController::kFlashAlpha - 1e-4f;
            // Adds one only on the frame where the alpha arrives at the peak, so a peak held over
            // several frames counts as a single flash.
            peaks += atPeak && !wasAtPeak;
            wasAtPeak = atPeak;
        }
        return peaks;
    };
    cage.onTriggerEnter(other);
    EXPECT_EQ(flashesOver(40), 0) << "not a cage node";
    cage.onTriggerEnter(cageCollider);
    EXPECT_EQ(flashesOver(40), 1);
    const Color rested = renderer.sharedMaterial()->color();
    EXPECT_EQ(rested, (Color{0.2f, 0.4f, 0.6f, 0.0f})) << "the colour stays, the alpha is back";
    // A second touch after the first flash has run out must flash again, so the effect is not used
    // up by one touch.
    cage.onTriggerEnter(cageCollider);
    EXPECT_EQ(flashesOver(40), 1);
}
