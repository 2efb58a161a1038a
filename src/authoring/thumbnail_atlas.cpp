/*
 * Copies a region of a picture, shrunk by averaging, into the next free cell of a square grid on a
 * large shared texture, and hands back a sprite for that spot. The region is first clamped to the
 * picture, then scaled to fit inside the cell's gutters. Cells fill row by row, and only the last
 * page takes new ones.
 */
#include "authoring/thumbnail_atlas.h"

#include <algorithm>
#include <cmath>

namespace {
// Around each thumbnail its edge pixels are repeated, so that filtering never reads a neighbour.
constexpr int kGutter = 2;
// 192 less a gutter of 2 on both sides leaves 188 pixels, so a thumbnail with its gutters stays
// inside its cell.
constexpr int kInner = ThumbnailAtlas::kCellPixels - 2 * kGutter;

// Each target pixel is the mean of the source pixels it covers: a plain box filter, which keeps
// the picture's thin grid lines as shades rather than dropping them.
void shrinkInto(const Texture& picture, int x0, int y0, int width, int height, Texture& page,
                int toX, int toY, int toWidth, int toHeight) {
    const std::vector<uint8_t>& from = picture.rgba();
    std::vector<uint8_t>& to = page.rgbaForWriting();
    const auto source = [&](int x, int y) {
        return from.data() + (static_cast<size_t>(y) * static_cast<size_t>(picture.width()) +
                              static_cast<size_t>(x)) *
                                 4;
    };
    // The loops run past the thumbnail by the gutter on each side, so the target must lie at least
    // kGutter pixels inside the page.
    for (int ty = -kGutter; ty < toHeight + kGutter; ++ty)
        for (int tx = -kGutter; tx < toWidth + kGutter; ++tx) {
            // Clamping makes a gutter pixel average the same source block as the nearest edge
            // pixel, which is what repeats the edge.
            const int cx = std::clamp(tx, 0, toWidth - 1), cy = std::clamp(ty, 0, toHeight - 1);
            // Each block ends where the next begins, so no source pixel is skipped or counted
            // twice. Shrinking 400 pixels to 188, target 0 covers 0 to 1 and target 187 covers 397
            // to 399.
            const int sx0 = x0 + cx * width / toWidth, sx1 = x0 + (cx + 1) * width / toWidth;
            const int sy0 = y0 + cy * height / toHeight, sy1 = y0 + (cy + 1) * height / toHeight;
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            // The max takes at least one source pixel even where a block would come out empty, so
            // count is never zero in the division below.
            for (int sy = sy0; sy < std::max(sy1, sy0 + 1); ++sy)
                for (int sx = sx0; sx < std::max(sx1, sx0 + 1); ++sx, ++count)
                    for (int c = 0; c < 4; ++c) sum[c] += source(sx, sy)[c];
            uint8_t* out =
                to.data() + (static_cast<size_t>(toY + ty) * static_cast<size_t>(page.width()) +
                             static_cast<size_t>(toX + tx)) *
                                4;
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(sum[c] / count);
        }
}
}  // namespace

std::shared_ptr<Sprite> ThumbnailAtlas::add(const Texture& picture, float x, float y, float width,
                                            float height, std::string name) {
    const int x0 = std::clamp(static_cast<int>(x), 0, picture.width() - 1);
    const int y0 = std::clamp(static_cast<int>(y), 0, picture.height() - 1);
    const int w = std::clamp(static_cast<int>(std::lround(width)), 1, picture.width() - x0);
    const int h = std::clamp(static_cast<int>(std::lround(height)), 1, picture.height() - y0);
    // Checked before a cell is taken, so a picture with too few bytes returns null and uses up no
    // space.
    if (picture.rgba().size() < static_cast<size_t>(picture.width()) * picture.height() * 4)
        return nullptr;
    if (pages_.empty() || cellsUsed_ == kCellsPerSide * kCellsPerSide) {
        pages_.push_back(std::make_shared<Texture>(kCellPixels * kCellsPerSide,
                                                   kCellPixels * kCellsPerSide, "thumbnails"));
        cellsUsed_ = 0;
    }
    Texture& page = *pages_.back();
    const int cell = cellsUsed_++;
    // Never above 1, so small pictures keep their size. A region of 1080 by 540 becomes 188 by 94.
    const float scale =
        std::min(1.0f, static_cast<float>(kInner) / static_cast<float>(std::max(w, h)));
    const int toWidth = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int toHeight = std::max(1, static_cast<int>(std::lround(h * scale)));
    // Cell 37 is column 7, row 3, so its thumbnail starts at 1346, 578.
    const int toX = (cell % kCellsPerSide) * kCellPixels + kGutter;
    const int toY = (cell / kCellsPerSide) * kCellPixels + kGutter;
    shrinkInto(picture, x0, y0, w, h, page, toX, toY, toWidth, toHeight);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = pages_.back();
    // The sprite's rectangle leaves the gutter out.
    sprite->x = static_cast<float>(toX);
    sprite->y = static_cast<float>(toY);
    sprite->width = static_cast<float>(toWidth);
    sprite->height = static_cast<float>(toHeight);
    return sprite;
}
