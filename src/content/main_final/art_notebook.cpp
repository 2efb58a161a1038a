// The notebook page. Sections: looks, the miniature tiles, the page.
#include "content/main_final/art_notebook.h"

#include "content/main_final/colour_marks.h"

#include "content/main_final/art_parts.h"
#include "content/main_final/art_shaders.h"
#include "endlevel/notebook_controller.h"
#include "level/level_generator.h"
#include "painting/path_block_material_manager.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/animation.h"
#include "platform/render/animation_clip.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/soft_dot.h"

namespace {
// Above the board's far edge, in the upper part of a portrait screen, at about the floor's
// height once AlignToLevel has lifted it by its UpwardsOffset and drawn it 0.8 toward the board.
constexpr Vec3 kPagePosition{0.0f, -1.0f, 4.8f};
constexpr Vec2 kSheet{4.6f, 4.6f};  // in page units
constexpr float kLineGap = 0.5f;
constexpr int kLines = 8;
// The next level waits on the sheet below, which shows when the top one is torn off.
constexpr Vec3 kNextSheet{0.18f, -0.35f, -0.18f};
// The miniatures' mounts turn their holders flat: GenerateCurrLevelTemplate tilts a holder by
// -130 degrees. A miniature tile's forward then points down, and a flown tile rests one unit
// below it: the mounts lift the miniatures that far above the paper, so the tiles land on the
// paper under their cells.
constexpr float kMountTurn = 130.0f;
constexpr float kMountHeight = 1.45f;

struct NotebookLooks {
    std::shared_ptr<Mesh> tile = MeshBuilder::roundedBox({0.92f, 0.92f, 0.08f}, 0.03f, 2);
    std::shared_ptr<Mesh> outline = MeshBuilder::roundedBox({1.0f, 1.0f, 0.04f}, 0.03f, 2);
    std::shared_ptr<Mesh> flash = MeshBuilder::quad({1.4f, 1.4f});
    std::shared_ptr<Mesh> pattern = MeshBuilder::quad({0.8f, 0.8f});
    std::shared_ptr<Mesh> previewTile = MeshBuilder::quad({0.92f, 0.92f});
    std::shared_ptr<Mesh> paper = MeshBuilder::roundedBox({kSheet.x, 0.12f, kSheet.y}, 0.18f);
    std::shared_ptr<Mesh> line = MeshBuilder::box({kSheet.x - 0.5f, 0.01f, 0.035f});
    std::shared_ptr<Mesh> margin = MeshBuilder::box({0.035f, 0.012f, kSheet.y - 0.1f});
    std::shared_ptr<Material> blankTile = litMaterial("#E9E1D8");
    std::shared_ptr<Material> outlineInk = litMaterial("#8C7F73");
    std::shared_ptr<Material> preview = litMaterial("#FFFFFF");  // coloured per instance
    std::shared_ptr<Material> paperWhite = litMaterial("#FFFDF8");
    std::shared_ptr<Material> paperDark = litMaterial("#3E3A47");
    std::shared_ptr<Material> ruling = litMaterial("#C9DCEB");
    std::shared_ptr<Material> marginInk = litMaterial("#F2B8C6");
    std::shared_ptr<Material> underSheet = litMaterial("#F1ECE4");
    std::shared_ptr<Material> glow = glowMaterial();
    std::shared_ptr<Material> hiddenPattern = patternMaterial();
    std::shared_ptr<AnimationClip> landing = landingClip();

    // A warm, soft round glow, shared by every tile.
    static std::shared_ptr<Material> glowMaterial() {
        auto material = std::make_shared<Material>(*softDotMaterial());
        material->setColor(Color::fromHex("#FFE9A8").withAlpha(0.75f));
        material->renderQueue = 3100;
        return material;
    }
    static std::shared_ptr<Material> patternMaterial() {
        auto material = std::make_shared<Material>(kPatternRevealShader);
        material->setFloat("_percentCovered", PathBlockMaterialManager::kPatternHidden);
        material->renderQueue = 3000;
        return material;
    }
    // The tile pops and a glow swells over it and is gone; the glow rests at scale 0, unseen.
    static std::shared_ptr<AnimationClip> landingClip() {
        auto clip = std::make_shared<AnimationClip>("Landing", 0.4f);
        clip->addScaleKeys("", {{0.0f, Vec3(1.0f)}, {0.12f, Vec3(1.25f)}, {0.4f, Vec3(1.0f)}});
        clip->addScaleKeys("Flash", {{0.0f, Vec3(0.0f)}, {0.1f, Vec3(1.0f)}, {0.4f, Vec3(0.0f)}});
        return clip;
    }
};

// --- the miniature tiles --------------------------------------------------------------------

void addLandingBurst(Node& tile) {
    Node& burst = tile.createChild("Burst");
    burst.setLocalPosition({0.0f, 0.0f, -0.1f});
    burst.setLocalRotation(math::fromEuler({0.0f, 180.0f, 0.0f}));  // toward the camera
    auto& particles = burst.addComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 0.05f;
    particles.emissionRate = 280.0f;
    particles.startLifetime = {0.3f, 0.55f};
    particles.startSpeed = {1.5f, 3.5f};
    particles.startSize = {0.1f, 0.2f};
    particles.shapeAngle = 75.0f;
    particles.startColor = {Color::fromHex("#FFE08A"), Color::fromHex("#FFFFFF")};
    particles.maxParticles = 24;
}

// Child 0 is the outline, as the notebook expects. The tile's forward points down, into the
// page: the picture and the glow face the other way, up to the camera.
NodeTemplate notebookTile(std::shared_ptr<NotebookLooks> looks) {
    return [looks](Node& parent) -> Node& {
        Node& tile = parent.createChild("NotebookTile");
        addRenderer(tile, looks->tile, looks->blankTile);
        Node& outline = tile.createChild("Outline");
        outline.setLocalPosition({0.0f, 0.0f, 0.03f});
        addRenderer(outline, looks->outline, looks->outlineInk);
        outline.setActive(false);
        Node& pattern = tile.createChild("PatternTile");
        pattern.setLocalPosition({0.0f, 0.0f, -0.05f});
        addRenderer(pattern, looks->pattern, looks->hiddenPattern);
        pattern.setActive(false);
        Node& flash = tile.createChild("Flash");
        flash.setLocalPosition({0.0f, 0.0f, -0.12f});
        flash.setLocalScale(Vec3(0.0f));
        addRenderer(flash, looks->flash, looks->glow);
        addLandingBurst(tile);
        auto& landing = tile.addComponent<Animation>();
        landing.clip = looks->landing;
        landing.playAutomatically = false;
        addGoalColourMark(tile);
        return tile;
    };
}

// Lies flat once the generator turns it; its colour comes as a per-instance value.
NodeTemplate previewTile(std::shared_ptr<NotebookLooks> looks) {
    return [looks](Node& parent) -> Node& {
        Node& tile = parent.createChild("PreviewTile");
        addRenderer(tile, looks->previewTile, looks->preview);
        return tile;
    };
}

// --- the page -------------------------------------------------------------------------------

// One shared mesh and material: the lines are a single draw.
void addRuledLines(Node& page, const NotebookLooks& looks, NotebookController& notebook) {
    Node& lines = page.createChild("Lines");
    const float top = kSheet.y * 0.5f - 0.55f;
    for (int k = 0; k < kLines; ++k) {
        Node& line = lines.createChild("Line");
        line.setLocalPosition({0.1f, 0.07f, top - kLineGap * static_cast<float>(k)});
        notebook.paperLinesMR.emplace_back(&addRenderer(line, looks.line, looks.ruling));
    }
    Node& margin = lines.createChild("Margin");
    margin.setLocalPosition({-kSheet.x * 0.5f + 0.45f, 0.075f, 0.0f});
    addRenderer(margin, looks.margin, looks.marginInk);
}

// The holder stands as GenerateCurrLevelTemplate leaves it, so that tiles laid out under it
// keep their places when it turns.
Node& addHolder(Node& sheet, const char* name, float height) {
    Node& mount = sheet.createChild(std::string(name) + "Mount");
    mount.setLocalPosition({0.0f, height, 0.0f});
    mount.setLocalRotation(math::fromEuler({kMountTurn, 0.0f, 0.0f}));
    Node& holder = mount.createChild(name);
    holder.setLocalRotation(math::fromEuler({-kMountTurn, 0.0f, 0.0f}));
    return holder;
}

}  // namespace

NotebookController& addNotebookPage(Scene& scene, LevelGenerator& generator) {
    auto looks = std::make_shared<NotebookLooks>();
    Node& root = scene.createNode("Notebook");
    root.setPosition(kPagePosition);
    auto& notebook = root.addComponent<NotebookController>();
    Node& page = root.createChild("Page");  // the first child: the one RotateNotebook turns
    notebook.paperBackMR = addRenderer(page, looks->paper, looks->paperWhite);
    notebook.darkPaperMaterial = looks->paperDark;
    addRuledLines(page, *looks, notebook);
    notebook.templateCurrLevelParentT = addHolder(page, "CurrLevel", kMountHeight);
    Node& nextSheet = root.createChild("NextSheet");
    nextSheet.setLocalPosition(kNextSheet);
    addRenderer(nextSheet, looks->paper, looks->underSheet);
    notebook.templateNextLevelParentT = addHolder(nextSheet, "NextLevel", 0.08f);
    notebook.tilePrefab = notebookTile(looks);
    generator.tilePrefab = previewTile(looks);
    return notebook;
}
