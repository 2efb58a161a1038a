/*
 * Measures the level screen as it stands at this frame and returns it as one JSON object. The
 * board, the page, the sponges and the colour marks are projected through the main camera, while
 * HUD elements are laid out again by their canvases and scaled to pixels. Rectangles from both
 * sides pass through rectJson, which turns y-up pixels into top-left ones. Board and page are left
 * out when they cannot be found, and without a camera so are the sponges and letters, so a reader
 * must test for those keys; "hud" and "safeArea" are present in every report.
 */
#include "content/main_final/screen_layout_report.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "content/main_final/colour_marks.h"
#include "endlevel/level_screen_bounds.h"
#include "endlevel/notebook_controller.h"
#include "flow/game_controller.h"
#include "painting/path_block.h"
#include "platform/core/scene.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// Elements with a combined alpha below this are left out of the HUD report.
constexpr float kUnseen = 0.01f;
constexpr float kFitSlack = 0.5f;  // canvas units a glyph box may pass its rectangle by

// Two decimals keep the report short: 12.3456 becomes 1234.56, rounds to 1235 and comes back as
// 12.35.
float hundredths(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// A rectangle of screen pixels (y upward) as the report gives it, from the top-left corner.
Json rectJson(const Rect& pixels) {
    const float height = static_cast<float>(Screen::height());
    return {{"x", hundredths(pixels.min.x)},
            {"y", hundredths(height - pixels.max.y)},
            {"w", hundredths(pixels.width())},
            {"h", hundredths(pixels.height())}};
}

// Characters other than letters and digits are dropped and raise the next one kept, so "Level 2-b"
// gives "level2B". Separators before the first kept character raise nothing, and later capitals
// stay as they are.
std::string lowerCamel(const std::string& name) {
    std::string key;
    bool upper = false;
    for (char c : name) {
        // The cast matters for bytes above 127, as in UTF-8 names: passed as a negative char they
        // would be undefined behaviour in the cctype calls.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = !key.empty();
            continue;
        }
        key += key.empty() ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
               : upper     ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                           : c;
        upper = false;
    }
    return key;
}

std::string hudKey(const Node& node) {
    if (node.name == "Caption" && node.parent()) return lowerCamel(node.parent()->name) + "Caption";
    return lowerCamel(node.name);
}

// Partly visible counts as on screen; a rectangle that only touches an edge from outside, or has
// no area, does not.
bool onScreen(const Rect& pixels) {
    const Vec2 screen = Screen::size();
    return pixels.max.x > 0.0f && pixels.max.y > 0.0f && pixels.min.x < screen.x &&
           pixels.min.y < screen.y && pixels.width() > 0.0f && pixels.height() > 0.0f;
}

// The element's rectangle in screen pixels; a turned element by its bounding box.
Rect pixelsOf(const UiElement& element, float scale) {
    const Rect& rect = element.placement.rect;
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // turn can make any of them the outermost.
    Rect pixels{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec2 corner :
         {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        const Vec2 at = element.placement.toCanvasPoint(corner) * scale;
        pixels.min = glm::min(pixels.min, at);
        pixels.max = glm::max(pixels.max, at);
    }
    return pixels;
}

// Compared in the element's own canvas units, before turn and scale, so the slack does not shrink
// or grow with the screen.
bool fitsItsBox(const Text& text, const Rect& rect) {
    const Rect& bounds = text.layout(rect).bounds;
    return bounds.min.x >= rect.min.x - kFitSlack && bounds.max.x <= rect.max.x + kFitSlack &&
           bounds.min.y >= rect.min.y - kFitSlack && bounds.max.y <= rect.max.y + kFitSlack;
}

// `seen` is shared by all canvases of one report, so a name repeated on another canvas is numbered
// on instead of overwriting the first entry.
void addHud(Json& hud, std::map<std::string, int>& seen, Canvas& canvas) {
    const Vec2 screen = Screen::size();
    const float scale = canvas.scaleFactor(screen);
    for (const UiElement& element : canvas.layOut(screen)) {
        const Node& node = element.graphic->node();
        auto* text = dynamic_cast<Text*>(element.graphic);
        const bool control = node.getComponent<Button>() != nullptr;
        if (!control && !(text && !text->text.empty())) continue;
        // A control counts by its inherited alpha alone, so a button with a fully transparent
        // graphic is still reported. Plain text also multiplies in its colour: 0.5 times 0.01 is
        // 0.005, which is unseen.
        const float alpha = element.alpha * (control ? 1.0f : element.graphic->color.a);
        const Rect pixels = pixelsOf(element, scale);
        // Skipped before the key is counted, so a hidden element uses up no number.
        if (alpha < kUnseen || !onScreen(pixels)) continue;
        std::string key = hudKey(node);
        if (const int count = ++seen[key]; count > 1) key += std::to_string(count);
        Json entry = rectJson(pixels);
        if (text) {
            entry["text"] = text->text;
            entry["textPx"] = hundredths(text->layout(element.placement.rect).fontSize * scale);
            entry["fits"] = fitsItsBox(*text, element.placement.rect);
        }
        hud[key] = std::move(entry);
    }
}
// The colour letters' smallest heights in pixels on the board's tiles still to paint and on the
// page, and how many of the page's show; nothing while the aid is off.
Json colourLettersJson(const Camera& camera) {
    const GameController* game = GlobalRef::gameControllerScript.get();
    const NotebookController* notebook = GlobalRef::notebookControllerScript.get();
    if (!game || !notebook) return Json::object();
    Json letters = Json::object();
    float board = 1e9f, page = 1e9f;
    int onBoard = 0, onPage = 0;
    for (const Ref<PathBlock>& block : game->pathBlocks)
        if (const Node* mark = block ? block->node().findChild("ColourMark") : nullptr;
            mark && block->currentColInd != block->goalColorInd) {
            // Tiles already at their goal colour were passed over above; the smallest height wins
            // because it is the hardest letter to read.
            board = std::min(board, colourMarkPixels(camera, *mark));
            ++onBoard;
        }
    for (const Ref<Node>& tile : notebook->list)
        if (const Node* mark = tile ? tile->findChild("ColourMark") : nullptr;
            mark && mark->activeSelf()) {
            page = std::min(page, colourMarkPixels(camera, *mark));
            ++onPage;
        }
    if (onBoard == 0 && onPage == 0) return letters;
    // Null stands for a side with no letters, so the 1e9 starting value never reaches the report.
    letters["board"] = onBoard ? Json(hundredths(board)) : Json(nullptr);
    letters["page"] = onPage ? Json(hundredths(page)) : Json(nullptr);
    letters["pageShown"] = onPage;
    return letters;
}
}  // namespace

Json screenLayoutJson(Scene& scene) {
    Json layout = Json::object();
    const Camera* camera = Camera::main();
    if (camera) {
        if (const auto board = LevelScreenBounds::board())
            layout["board"] = rectJson(LevelScreenBounds::onScreen(*camera, *board));
        if (const NotebookController* notebook = GlobalRef::notebookControllerScript.get())
            if (const auto page = LevelScreenBounds::goalMiniature(*notebook))
                layout["page"] = rectJson(LevelScreenBounds::onScreen(*camera, *page));
        Json sponges = Json::array();
        if (const GameController* game = GlobalRef::gameControllerScript.get())
            for (const Ref<DrawObjectController>& sponge : game->drawObjectControllers)
                if (sponge)
                    sponges.push_back(rectJson(LevelScreenBounds::onScreen(
                        *camera, LevelScreenBounds::sponge(sponge->node()))));
        layout["sponges"] = std::move(sponges);
        if (Json letters = colourLettersJson(*camera); !letters.empty())
            layout["colourLetters"] = std::move(letters);
    }
    Json hud = Json::object();
    std::map<std::string, int> seen;
    for (Canvas* canvas : scene.findComponents<Canvas>()) addHud(hud, seen, *canvas);
    layout["hud"] = std::move(hud);
    const ScreenInsets insets = Screen::safeArea();
    const Vec2 screen = Screen::size();
    // Insets count inward from each edge: on a 1000 by 2000 screen with 100 at the top and 50 at
    // the bottom, y runs from 50 to 1900, reported as y 100 and h 1850.
    layout["safeArea"] = rectJson(
        {Vec2(insets.left, insets.bottom), Vec2(screen.x - insets.right, screen.y - insets.top)});
    return layout;
}
