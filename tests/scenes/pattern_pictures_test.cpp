// The twelve pattern pictures: each a clear white shape on a clear ground, none like another.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/main_final/catalogues.h"
#include "core/components/pattern_manager.h"
#include "platform/render/sprite.h"

TEST(PatternPictures, EachIsAWhiteShapeOfItsOwnThatReadsOnASmallTile) {
    PatternManager patterns;
    fillPatternCatalogue(patterns);
    ASSERT_EQ(patterns.patternCombos.size(), 12u);
    std::set<std::vector<bool>> shapes;
    for (int value = 1; value <= 12; ++value) {
        const auto name = static_cast<PatternEnum>(value);
        const std::shared_ptr<Sprite> sprite = patterns.spriteFromEnum(name);
        ASSERT_TRUE(sprite && sprite->texture) << value;
        const Texture& picture = *sprite->texture;
        std::vector<bool> shape;
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Color pixel = picture.pixel(x, y);
                const bool ink = pixel.a > 0.5f;
                if (ink)
                    EXPECT_EQ(pixel, Color::white()) << patternEnumName(name);
                else
                    EXPECT_EQ(pixel.a, 0.0f) << patternEnumName(name);
                inked += ink;
                shape.push_back(ink);
            }
        const float share = static_cast<float>(inked) / static_cast<float>(shape.size());
        // Enough ink to be seen on a tile, enough ground for the tile's colour to show round it.
        EXPECT_GT(share, 0.04f) << patternEnumName(name);
        EXPECT_LT(share, 0.6f) << patternEnumName(name);
        EXPECT_TRUE(shapes.insert(shape).second) << patternEnumName(name) << " repeats a shape";
    }
}
