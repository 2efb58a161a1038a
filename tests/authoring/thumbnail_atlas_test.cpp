// The board's thumbnails: each picture shrunk into a cell of one shared texture, showing its own
// region, with the region's edges repeated around it.
#include "authoring/thumbnail_atlas.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace {
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// A portrait picture, white above and below its middle square, whose quarters are red, blue,
// black and white (bottom left, bottom right, top left, top right; row 0 is the bottom).
Texture quarteredPicture() {
    Texture picture(540, 1170);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int inSquare = y - 315;
            Color color = kWhite;
            if (inSquare >= 0 && inSquare < 540)
                color = inSquare < 270 ? (x < 270 ? kRed : kBlue) : (x < 270 ? kBlack : kWhite);
            picture.setPixel(x, y, color);
        }
    return picture;
}

bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

TEST(ThumbnailAtlas, ShowsItsRegionShrunkWithItsEdgesRepeated) {
    ThumbnailAtlas atlas;
    const std::shared_ptr<Sprite> sprite =
        atlas.add(quarteredPicture(), 0, 315, 540, 540, "Qel0001.png");
    ASSERT_TRUE(sprite);
    const Texture& page = *sprite->texture;
    EXPECT_LE(sprite->width, ThumbnailAtlas::kCellPixels);
    EXPECT_EQ(sprite->width, sprite->height);
    const int x0 = static_cast<int>(sprite->x), y0 = static_cast<int>(sprite->y);
    const int x1 = x0 + static_cast<int>(sprite->width) - 1;
    const int y1 = y0 + static_cast<int>(sprite->height) - 1;
    const std::pair<std::pair<int, int>, Color> corners[] = {
        {{x0, y0}, kRed}, {{x1, y0}, kBlue}, {{x0, y1}, kBlack}, {{x1, y1}, kWhite}};
    for (const auto& [at, color] : corners) {
        EXPECT_TRUE(near(page.pixel(at.first, at.second), color)) << at.first << " " << at.second;
        // One pixel beyond, in the gutter, the same again.
        const int outX = at.first == x0 ? at.first - 1 : at.first + 1;
        const int outY = at.second == y0 ? at.second - 1 : at.second + 1;
        EXPECT_TRUE(near(page.pixel(outX, outY), color)) << outX << " " << outY;
    }
}

// A hundred thumbnails share one texture, the next ones another; no two share a cell.
TEST(ThumbnailAtlas, AHundredShareOneTextureInCellsOfTheirOwn) {
    ThumbnailAtlas atlas;
    const Texture picture(54, 117);
    std::set<std::tuple<const Texture*, float, float>> cells;
    std::set<const Texture*> textures;
    for (int i = 0; i < 101; ++i) {
        const std::shared_ptr<Sprite> sprite = atlas.add(picture, 0, 0, 54, 117, "");
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(cells.insert({sprite->texture.get(), sprite->x, sprite->y}).second) << i;
        EXPECT_EQ(sprite->height, 117);  // smaller than a cell: kept at its size
        if (i < 100) textures.insert(sprite->texture.get());
    }
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(atlas.pages().size(), 2u);
}
}  // namespace
