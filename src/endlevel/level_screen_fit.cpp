/*
 * Divides the play area between board and page, then moves the real objects until their
 * projections match those shares. `share` is pure arithmetic on pixels, while `fit` measures the
 * level, asks `share` for the two rectangles and hands each to `settle`, which measures and
 * corrects in rounds. The camera serves the board and must be settled first, because the page is
 * then placed as that camera sees it.
 */
#include "endlevel/level_screen_fit.h"

#include <algorithm>

#include "endlevel/notebook_controller.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"

namespace {
constexpr float kMmPerInch = 25.4f;
constexpr float kDpPerInch = 160.0f;
// A perspective view is not linear in the height: a few measured corrections settle it.
constexpr int kFitRounds = 4;

Rect rectAt(Vec2 min, Vec2 size) {
    return {min, min + size};
}

// The largest rectangle of `aspect` (width over height) centred in `box`.
Rect fitted(const Rect& box, float aspect) {
    // One side always keeps the box's full length: in a 300 by 200 box, aspect 1 gives 200 by 200
    // and aspect 2 gives 300 by 150.
    Vec2 size = box.size();
    if (size.x > size.y * aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return rectAt(box.center() - size * 0.5f, size);
}

Vec2 sizeOf(const WorldBox& box) {
    return {box.max.x - box.min.x, box.max.z - box.min.z};
}

// The miniature's columns and rows: its tiles lie a cell apart in their holder.
Vec2 goalCells(const NotebookController& notebook) {
    Vec2 low(1e9f), high(-1e9f);
    for (const Ref<Node>& tile : notebook.list) {
        if (!tile) continue;
        const Vec3 at = tile->localPosition();
        low = glm::min(low, Vec2(at.x, at.z));
        high = glm::max(high, Vec2(at.x, at.z));
    }
    // Centres at 0 to 4 span 4 units but make 5 columns, hence the added one. With no tiles the
    // limits stay crossed and the answer is 1 by 1, which keeps later divisions valid.
    return low.x > high.x ? Vec2(1.0f) : glm::round(high - low) + Vec2(1.0f);
}

// Moves `mover` (scaling it by its own scale when `scales`, else moving it toward or away
// from the box along the view) until `box()` shows on `target`.
template <typename Measure, typename Scale, typename Shift>
void settle(const Camera& camera, const Rect& target, Measure box, Scale scaleBy, Shift shiftBy) {
    for (int round = 0; round < kFitRounds; ++round) {
        const std::optional<WorldBox> now = box();
        if (!now) return;
        Rect shown = LevelScreenBounds::onScreen(camera, *now);
        // The worse of the two sides decides, so the box ends up inside the target on both. Shown
        // 600 pixels wide for a target of 400, the ratio is 1.5, and above 1 means too large.
        scaleBy(std::max(shown.width() / target.width(), shown.height() / target.height()));
        // Scaling has moved the projection, so the shift needs a new measurement.
        shown = LevelScreenBounds::onScreen(camera, *box());
        const float pixelsPerUnit = shown.width() / std::max(sizeOf(*box()).x, 1e-3f);
        shiftBy((target.center() - shown.center()) / pixelsPerUnit);
    }
}
}  // namespace

namespace LevelScreenFit {

namespace {
Share shareWithCells(const Rect& area, Vec2 boardUnits, Vec2 goalCells, float pixelsPerDp,
                     float goalCellMm) {
    const bool sideBySide = area.width() > area.height();
    // Along: the axis the two share; across: the other.
    const int along = sideBySide ? 0 : 1;
    const int across = 1 - along;
    const Vec2 size = area.size();
    const float gap = kGapDp * pixelsPerDp;
    // Millimetres to pixels by way of dp: 2 mm is about 12.6 dp, or 37.8 pixels at 3 pixels a dp.
    const float minCell = goalCellMm / kMmPerInch * kDpPerInch * pixelsPerDp;
    const float minPage = std::max(minCell * std::max(goalCells.x, goalCells.y) / kSheetFill,
                                   kMinPageShare * size[along]);
    // Pixels per board cell, the tighter of two limits. For an area of 1080 by 1800, a gap of 36
    // and a least page of 360, a 7 by 9 board gets min(154.3, 156) and fills the width, while a 7
    // by 10 board gets 140.4 and shrinks. An area too small for gap and page gives 0, not a
    // negative size.
    const float scale = std::max(std::min(size[across] / boardUnits[across],
                                          (size[along] - gap - minPage) / boardUnits[along]),
                                 0.0f);
    const Vec2 board = boardUnits * scale;
    // The cap gives way to the least page, so small goal cells are not forced by kMaxPageShare.
    const float most = std::max(kMaxPageShare * size[along], minPage);
    const float page =
        std::max(std::min({size[along] - gap - board[along], size[across], most}), 0.0f);
    const float spare = std::max(size[along] - page - gap - board[along], 0.0f) * 0.5f;

    // The page comes first: at the top (y upward, so the high end) or on the left.
    Vec2 pageMin, boardMin;
    pageMin[across] = area.min[across] + (size[across] - page) * 0.5f;
    boardMin[across] = area.min[across] + (size[across] - board[across]) * 0.5f;
    if (sideBySide) {
        pageMin[along] = area.min.x + spare;
        boardMin[along] = pageMin[along] + page + gap;
    } else {
        pageMin[along] = area.max.y - spare - page;
        boardMin[along] = pageMin[along] - gap - board[along];
    }
    return {rectAt(boardMin, board), rectAt(pageMin, Vec2(page))};
}
}  // namespace

Share share(const Rect& area, Vec2 boardUnits, Vec2 goalCells, float pixelsPerDp,
            float wantedGoalCellMm) {
    if (wantedGoalCellMm > kMinGoalCellMm) {
        const Share wanted =
            shareWithCells(area, boardUnits, goalCells, pixelsPerDp, wantedGoalCellMm);
        // Compares the cell sizes that the wanted share would really give. The page's cell is its
        // sheet side times kSheetFill over the longer count, the reverse of the least-page sum
        // above.
        const float boardCell = wanted.board.width() / std::max(boardUnits.x, 1.0f);
        const float goalCell =
            wanted.page.width() * kSheetFill / std::max(goalCells.x, goalCells.y);
        if (boardCell >= goalCell) return wanted;
    }
    return shareWithCells(area, boardUnits, goalCells, pixelsPerDp, kMinGoalCellMm);
}

void fit(Camera& camera, NotebookController* notebook, const Rect& area, float pixelsPerDp,
         float wantedGoalCellMm) {
    const std::optional<WorldBox> board = LevelScreenBounds::board();
    if (!board || area.width() <= 0.0f || area.height() <= 0.0f) return;
    std::optional<WorldBox> goal =
        notebook ? LevelScreenBounds::goalMiniature(*notebook) : std::nullopt;
    const Vec2 goalSize = goal ? sizeOf(*goal) : Vec2(1.0f);
    const Share shares = share(area, sizeOf(*board), notebook ? goalCells(*notebook) : Vec2(1.0f),
                               pixelsPerDp, wantedGoalCellMm);

    Node& eye = camera.node();
    // Shaped like the board itself, so width and height reach their target together.
    const Rect boardTarget = fitted(shares.board, sizeOf(*board).x / sizeOf(*board).y);
    settle(
        camera, boardTarget, [] { return LevelScreenBounds::board(); },
        [&](float ratio) {
            Vec3 at = eye.position();
            // Height is counted from the board's top, not from zero: an eye 10 units above it goes
            // to 15 at a ratio of 1.5.
            at.y = board->max.y + (at.y - board->max.y) * ratio;
            eye.setPosition(at);
        },
        [&](Vec2 shift) { eye.setPosition(eye.position() - Vec3(shift.x, 0.0f, shift.y)); });

    if (!goal) return;
    Node& page = notebook->node();
    const Rect miniature =
        fitted(rectAt(shares.page.center() - shares.page.size() * (kSheetFill * 0.5f),
                      shares.page.size() * kSheetFill),
               goalSize.x / goalSize.y);
    // Here the page itself moves, so the signs are the reverse of the camera's: the scale is
    // divided by the ratio and the shift is added.
    settle(
        camera, miniature, [notebook] { return LevelScreenBounds::goalMiniature(*notebook); },
        [&](float ratio) { page.setLocalScale(page.localScale() / ratio); },
        [&](Vec2 shift) { page.setPosition(page.position() + Vec3(shift.x, 0.0f, shift.y)); });
}

}  // namespace LevelScreenFit
