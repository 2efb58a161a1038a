// The notebook page. Sections: the miniature, placing the page, the page's looks and turns.
#include "endlevel/notebook_controller.h"

#include <cmath>
#include <map>

#include "core/components/level_data.h"
#include "core/components/pattern_manager.h"
#include "painting/path_block.h"
#include "painting/path_block_material_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"
#include "util/pivot_calculator.h"

namespace {
constexpr float kFlatTurn = 90.0f;  // about x: a tile lies flat, read from above

// Empty references are dropped, so the result may be shorter than the input and its indices need
// not match.
std::vector<Node*> nodesOf(const std::vector<Ref<Node>>& refs) {
    std::vector<Node*> nodes;
    for (const Ref<Node>& ref : refs)
        if (ref) nodes.push_back(ref.get());
    return nodes;
}

// Tiles that show the same pattern share one material, so the miniature stays one draw a pattern.
class PatternMaterials {
public:
    std::shared_ptr<Material> get(const MeshRenderer& layer, PatternEnum pattern,
                                  const PatternManager& patterns) {
        // A reference into the map, so the assignment below also fills the cache. If the layer has
        // no material to copy, the entry stays null and the next tile of that pattern tries again.
        std::shared_ptr<Material>& made = made_[pattern];
        if (made || !layer.sharedMaterial()) return made;
        // A copy, because the settings below would otherwise change the material that the layers
        // share.
        made = std::make_shared<Material>(*layer.sharedMaterial());
        made->setFloat("_percentCovered", PathBlockMaterialManager::kPatternShown);
        if (const auto sprite = patterns.spriteFromEnum(pattern))
            made->setTexture("_image", sprite->texture);
        return made;
    }

private:
    std::map<PatternEnum, std::shared_ptr<Material>> made_;
};

void showGoalPattern(Node& tile, const PathBlock& block, PatternMaterials& materials) {
    // A tile whose index is negative or past the table keeps the look it has from the prefab.
    if (block.goalPatternInd < 0) return;
    if (block.goalPatternInd >= static_cast<int>(LevelData::drawPatterns.size())) return;
    const PatternManager* patterns = GlobalRef::PatternManagerScript.get();
    Node* layerNode = tile.findChild("PatternTile");
    if (!patterns || !layerNode) return;
    layerNode->setActive(true);
    if (auto* layer = layerNode->getComponent<MeshRenderer>())
        if (auto material = materials.get(
                *layer, LevelData::drawPatterns[static_cast<size_t>(block.goalPatternInd)],
                *patterns))
            layer->setSharedMaterial(std::move(material));
}

void giveGoalColor(Node& tile, const PathBlock& block) {
    const LevelRun* game = GlobalRef::levelRun.get();
    auto* renderer = tile.getComponent<MeshRenderer>();
    if (!game || !renderer) return;
    // The loop does not stop at a match, so the last colour with this code wins; without a match
    // the prefab's material stays.
    for (const LevelRun::LevelColor& color : game->levelColors)
        if (color.code == block.goalColorInd && color.mat) renderer->setSharedMaterial(color.mat);
}
}  // namespace

void NotebookController::awake() {
    GlobalRef::notebookControllerScript = this;
}

// --- the miniature --------------------------------------------------------------------------

float NotebookController::miniatureScale(Vec2 size, bool& vertical) {
    // A square counts as not vertical. A 5 by 8 miniature is vertical and gets 4 / 8 = 0.5.
    vertical = size.x < size.y;
    return kMiniatureSpan / (vertical ? size.y : size.x);
}

Vec2 NotebookController::centreOnHolder(const std::vector<Node*>& tiles, Node& holder) {
    const Vec2 pivot = PivotCalculator::GetPivot(tiles);
    const Vec2 size = PivotCalculator::GetWidthHeight(tiles);
    for (Node* tile : tiles) {
        // The pivot's y is a world z. The shift is done in world space, before the tile is handed
        // to the holder.
        tile->setPosition(tile->position() - Vec3(pivot.x, 0.0f, pivot.y) + holder.position());
        tile->setParent(&holder, true);
        const Vec3 local = tile->localPosition();
        // Drops whatever height the tile brought, so that all tiles lie in the holder's own plane.
        tile->setLocalPosition({local.x, 0.0f, local.z});
    }
    return size;
}

// Makes one miniature tile for each PathBlock in the scene and links it to its block, which needs
// the tile as its flight goal and the flash and particles for the landing. Colour and pattern come
// from the block's goal, not from its present paint. The material cache lives for this one call.
void NotebookController::GenerateCurrLevelTemplate() {
    Node* holder = templateCurrLevelParentT.get();
    if (!holder || !tilePrefab) return;
    PatternMaterials patternMaterials;
    for (PathBlock* block : scene().findComponents<PathBlock>()) {
        Node& tile = instantiate(tilePrefab, *holder);
        tile.setPosition(block->node().localPosition());
        tile.setRotation(math::fromEuler({kFlatTurn, 0.0f, 0.0f}));
        block->targetNotebookTileTransform = tile;
        block->notebookTileFlashAnimation = tile.getComponentInChildren<Animation>(true);
        block->noteBookParticle = tile.getComponentInChildren<ParticleSystem>(true);
        showGoalPattern(tile, *block, patternMaterials);
        giveGoalColor(tile, *block);
        list.emplace_back(&tile);
        // The tile's first child is taken as its outline; `EnableOutline` later switches on what
        // is gathered here.
        if (tile.childCount() > 0) listOfOutlineTiles.emplace_back(tile.child(0));
    }
    // Centring comes before scale and tilt, because it works in world x and z and flattens along
    // the holder's y.
    const float a = miniatureScale(centreOnHolder(nodesOf(list), *holder), isVertical);
    holder->setLocalScale(Vec3(a));
    holder->setLocalRotation(math::fromEuler({kMiniatureTilt, 0.0f, 0.0f}));
    // The margin multiplies the fitted scale: for a longer side of 8 cells, 0.5 becomes 0.45 and
    // the side measures 3.6 page units, the figure that kSheetFill in LevelScreenFit counts on.
    holder->setLocalScale(holder->localScale() * kMiniatureMargin);
}

// The level generator lays out the next level's miniature itself.
void NotebookController::GenerateNextLevelTemplate() {}

// --- placing the page -----------------------------------------------------------------------

void NotebookController::AlignToLevel() {
    if (!shouldAlign) return;
    std::vector<Node*> nodes;
    for (PathBlock* block : scene().findComponents<PathBlock>()) nodes.push_back(&block->node());
    // Unpaintable blocks count toward the middle too, so the page is centred on the whole level
    // and not just on its painted part.
    for (Node* block : scene().findNodesWithTag("UnpaintableBlock")) nodes.push_back(block);
    const float px = PivotCalculator::GetPivot(nodes).x;
    Node& page = node();
    const Vec3 at = page.position();
    // Adds to the page's present position, so each call moves it again. Only x follows the level;
    // height and depth change by fixed amounts.
    page.setPosition({at.x + px, at.y + UpwardsOffset, at.z});
    page.setLocalScale(Vec3(kPageScale));
    page.setPosition(page.position() - kPageScale * Vec3(0.0f, 0.0f, 1.0f));
}

// --- the page's looks and turns -------------------------------------------------------------

void NotebookController::switchToGrayNotebook() {
    if (hasChangedToGray) return;
    Log::debug("asas");
    if (paperBackMR && darkPaperMaterial) paperBackMR->setSharedMaterial(darkPaperMaterial);
    // Hides the parent of the first line renderer, and with it everything else under that parent.
    if (!paperLinesMR.empty() && paperLinesMR.front())
        if (Node* lines = paperLinesMR.front()->node().parent()) lines->setActive(false);
    hasChangedToGray = true;
}

void NotebookController::TearPaper() {
    if (_paperAnimator) _paperAnimator->setTrigger("FlyAwayHorizontal");
}

void NotebookController::EnableOutline() {
    for (const Ref<Node>& outline : listOfOutlineTiles)
        if (outline) outline->setActive(true);
}

Routine NotebookController::RotateNotebook() {
    if (isNextLvlVertical)
        co_await RotateNotebookToVertical();
    else
        co_await RotateNotebookToHorizontal();
    co_await Wait::nextFrame();
}

Routine NotebookController::RotateNotebookToVertical() {
    // The two turns share the 45 degree tilt about x and differ by a quarter turn about z.
    return turnPageTo(math::fromEuler({45.0f, 0.0f, 90.0f}));
}

Routine NotebookController::RotateNotebookToHorizontal() {
    return turnPageTo(math::fromEuler({45.0f, 0.0f, 0.0f}));
}

// q and -q are one rotation, so the turn ends on either sign of the goal.
Routine NotebookController::turnPageTo(Quat goal) {
    if (node().childCount() == 0) co_return;
    // The first child turns, not the component's own node, so the page's placing by position and
    // scale is left alone.
    Node& page = *node().child(0);
    // The dot of two unit quaternions is the cosine of half the angle between them, so the loop
    // ends within about 0.16 degrees of the goal. The remainder is not snapped away.
    while (std::abs(glm::dot(page.localRotation(), goal)) <= 0.999999f) {
        page.setLocalRotation(
            math::smoothDamp(page.localRotation(), goal, refQ0, 0.15f, Time::deltaTime()));
        co_await Wait::nextFrame();
    }
}

Routine NotebookController::RenderCameraToTexture() {
    co_await Wait::endOfFrame();
    co_await Wait::endOfFrame();
    for (const Ref<Camera>& camera : {currLvlCamera, nextLvlCamera}) {
        if (!camera) continue;
        camera->render();
        // Each camera renders once by hand and its node is then switched off.
        camera->node().setActive(false);
    }
}
