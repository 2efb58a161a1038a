#pragma once
// Fits the board and the notebook page into the play area that the HUD leaves, on top of the
// camera framing by level size: the camera is raised or lowered and moved so that the board fills
// its share, and the page is moved and scaled onto its share.
//
// The rule: in a play area taller than wide the page lies above the board, in a wider one beside
// it, on its left. The board takes the whole width (the whole height, side by side) unless that
// leaves the page less than it needs to show every goal cell kMinGoalCellMm wide, or less than
// kMinPageShare of the area; then the board shrinks. The page takes what is left, at most
// kMaxPageShare of the area; what remains is split evenly before and after the two.
// A caller that wants larger goal cells (`wantedGoalCellMm`, for the colour letters) gets them
// wherever the board keeps cells at least as large; elsewhere the cells are kMinGoalCellMm.
#include "endlevel/level_screen_bounds.h"
#include "platform/render/rect.h"

class Camera;
class NotebookController;

namespace LevelScreenFit {
inline constexpr float kMinGoalCellMm = 2.0f;
inline constexpr float kMinPageShare = 0.2f;
inline constexpr float kMaxPageShare = 0.42f;
inline constexpr float kGapDp = 12.0f;  // between the page and the board
// The miniature's longer side on the page's sheet, the sheet being square.
inline constexpr float kSheetFill = 3.6f / 4.6f;

struct Share {
    Rect board;
    Rect page;  // the sheet, square
};

// `boardUnits` is the board's width and depth in cells, `goalCells` the miniature's; the area
// and the result are screen pixels, y upward.
Share share(const Rect& area, Vec2 boardUnits, Vec2 goalCells, float pixelsPerDp,
            float wantedGoalCellMm = kMinGoalCellMm);

// Places the camera and the page; nothing when the level has no board yet.
void fit(Camera& camera, NotebookController* notebook, const Rect& area, float pixelsPerDp,
         float wantedGoalCellMm = kMinGoalCellMm);
}  // namespace LevelScreenFit
