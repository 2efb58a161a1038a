/*
 * Fills the colour, pattern and colour-group lists from tables in code. A swatch becomes a lit
 * material with a lighter and a darker shade; a pattern is a test for points in a square, sampled
 * into a white sprite. Groups hold only colour names, and each name used has a swatch here.
 * Colours and patterns are appended, so filling the same manager twice doubles them, while groups
 * are replaced.
 */
#include "content/main_final/catalogues.h"

#include <cmath>
#include <functional>

#include "core/components/color_manager.h"
#include "core/components/parse_all_combinations.h"
#include "core/components/pattern_manager.h"
#include "platform/render/texture.h"

namespace {
struct Swatch {
    ColorEnum name;
    const char* hex;
};

// Soft, bright colours that sit well together; the trails are a lighter and a darker shade.
// Black, yellow, orange, dark blue, red and purple carry the channel values that the paint
// roller's strip recognises (r 0.255, g 0.82, g 0.592, r 0.188, r 0.906, r 0.698); no other
// colour comes within 0.01 of those, so only these six get the roller's own strip colours.
constexpr Swatch kSwatches[] = {
    {ColorEnum::BLUE_LIGHT, "#8CCEFF"},  {ColorEnum::BLUE_DARK, "#3066A8"},
    {ColorEnum::YELLOW, "#E9D14E"},      {ColorEnum::PINK, "#FDB1D2"},
    {ColorEnum::GREEN, "#65B48F"},       {ColorEnum::LIME, "#D4EF7D"},
    {ColorEnum::PURPLE, "#B283C5"},      {ColorEnum::BLACK, "#414052"},
    {ColorEnum::GRAY, "#B8B5BD"},        {ColorEnum::BROWN_LIGHT, "#D5BE9B"},
    {ColorEnum::BROWN_DARK, "#9C7A5B"},  {ColorEnum::ORANGE, "#F1973D"},
    {ColorEnum::RED, "#E75654"},         {ColorEnum::WHITE, "#FBF8F3"},
    {ColorEnum::ROSE, "#FFAEC7"},        {ColorEnum::TEAL, "#5FB3A6"},
    {ColorEnum::OXFORD_BLUE, "#3E436A"}, {ColorEnum::DARK_SEA_GREEN, "#A1BC8E"},
    {ColorEnum::PEACH_PINK, "#FECBBA"},  {ColorEnum::YELLOW_GREEN, "#A5B55A"},
    {ColorEnum::GOLD, "#EAB44C"},        {ColorEnum::MAROON, "#A46567"},
};

using Shape = std::function<bool(float x, float y)>;  // x, y in [-1, 1]

std::shared_ptr<Sprite> patternSprite(PatternEnum pattern, const Shape& inside) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(kSize, kSize, std::string(patternEnumName(pattern)));
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Pixel centres, from -0.984 to 0.984: with an even size no sample falls exactly on
            // the middle, so the shapes come out symmetrical.
            const float x = (px + 0.5f) / kSize * 2.0f - 1.0f;
            const float y = (py + 0.5f) / kSize * 2.0f - 1.0f;
            // White inside, so that multiplying by a tint gives exactly the tint, and fully clear
            // outside.
            texture->setPixel(px, py, inside(x, y) ? Color::white() : Color::clear());
        }
    return Sprite::whole(texture, std::string(patternEnumName(pattern)));
}

// Compares squares, which saves a root; points exactly on the edge are outside.
bool disc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// A star of `points` points whose radius swings between inner and outer.
bool star(float x, float y, int points, float inner, float outer) {
    const float angle = std::atan2(y, x);
    // Runs from 1 at a point's tip to 0 halfway between two points. With 5 points, inner 0.3 and
    // outer 0.8, the edge is at 0.8 for angle 0 and at 0.3 for 36 degrees. A point always faces
    // +x.
    const float swing = 0.5f + 0.5f * std::cos(angle * static_cast<float>(points));
    return std::sqrt(x * x + y * y) < inner + (outer - inner) * swing;
}
}  // namespace

void fillColorCatalogue(ColorManager& colors) {
    for (const Swatch& swatch : kSwatches) {
        const Color base = Color::fromHex(swatch.hex);
        auto material = std::make_shared<Material>("Lit");
        material->setColor(base);
        // The shades move part of the way to white and to black. BLACK's red of 0.255 becomes
        // about 0.516 in the lighter shade and 0.191 in the darker.
        colors.playerColors.push_back({material, lerp(base, Color::white(), 0.35f),
                                       lerp(base, Color::black(), 0.25f), swatch.name});
    }
}

void fillPatternCatalogue(PatternManager& patterns) {
    const std::pair<PatternEnum, Shape> shapes[] = {
        {PatternEnum::SINGLE_DOT, [](float x, float y) { return disc(x, y, 0, 0, 0.55f); }},
        {PatternEnum::SINGLE_DOT_SMALL, [](float x, float y) { return disc(x, y, 0, 0, 0.3f); }},
        {PatternEnum::STAR, [](float x, float y) { return star(x, y, 5, 0.3f, 0.8f); }},
        {PatternEnum::SQUARE,
         [](float x, float y) { return std::abs(x) < 0.5f && std::abs(y) < 0.5f; }},
        {PatternEnum::STAR_COMPLEX, [](float x, float y) { return star(x, y, 8, 0.45f, 0.85f); }},
        {PatternEnum::TARGET,
         [](float x, float y) {
             const float r = std::sqrt(x * x + y * y);
             // A dot and two rings, with clear gaps from 0.2 to 0.4 and from 0.6 to 0.8.
             return r < 0.2f || (r > 0.4f && r < 0.6f) || (r > 0.8f && r < 0.95f);
         }},
        {PatternEnum::SUN,
         [](float x, float y) { return disc(x, y, 0, 0, 0.35f) || star(x, y, 12, 0.0f, 0.9f); }},
        {PatternEnum::FLOWER,
         [](float x, float y) {
             // Each petal begins 0.45 - 0.28 = 0.17 from the middle, inside the centre disc of
             // 0.2, so the flower is one piece. Neighbouring petals do not touch.
             return disc(x, y, 0, 0, 0.2f) || disc(x, y, 0.45f, 0, 0.28f) ||
                    disc(x, y, -0.45f, 0, 0.28f) || disc(x, y, 0, 0.45f, 0.28f) ||
                    disc(x, y, 0, -0.45f, 0.28f);
         }},
        {PatternEnum::FOUR_SQUARES,
         [](float x, float y) {
             // Taking absolute values folds the four quarters into one, so a single test draws all
             // four squares, each 0.5 wide with a gap of 0.3 between them.
             const float ax = std::abs(x), ay = std::abs(y);
             return ax > 0.15f && ax < 0.65f && ay > 0.15f && ay < 0.65f;
         }},
        {PatternEnum::DICE,
         [](float x, float y) {
             // Five pips: the middle one and four at the corners of a square.
             return disc(x, y, 0, 0, 0.18f) || disc(x, y, 0.5f, 0.5f, 0.18f) ||
                    disc(x, y, -0.5f, -0.5f, 0.18f) || disc(x, y, 0.5f, -0.5f, 0.18f) ||
                    disc(x, y, -0.5f, 0.5f, 0.18f);
         }},
        {PatternEnum::PLUS,
         [](float x, float y) {
             // Two crossing bars, each 0.36 thick and 1.4 long.
             return (std::abs(x) < 0.18f && std::abs(y) < 0.7f) ||
                    (std::abs(y) < 0.18f && std::abs(x) < 0.7f);
         }},
        {PatternEnum::OTHER, [](float x, float y) { return std::abs(x) + std::abs(y) < 0.7f; }},
    };
    // The shapes are needed only while the pixels are drawn; the list keeps the finished sprites,
    // in the table's order.
    for (const auto& [name, inside] : shapes)
        patterns.patternCombos.push_back({name, patternSprite(name, inside)});
}

// Within a group the colours differ in lightness or along the blue-yellow axis, so that they
// stay apart for players with a red-green or a blue-yellow colour-vision deficiency.
void fillColorGroups(ParseAllCombinations& groups) {
    using C = ColorEnum;
    // The digit in each list's name is the number of colours in each of its groups, so a new group
    // belongs in the list that matches its size.
    groups.colCombos1 = {
        {{C::BLUE_LIGHT}}, {{C::PINK}}, {{C::GREEN}}, {{C::ORANGE}}, {{C::PURPLE}}};
    groups.colCombos2 = {{{C::BLUE_DARK, C::ORANGE}},
                         {{C::YELLOW, C::TEAL}},
                         {{C::PINK, C::LIME}},
                         {{C::PURPLE, C::RED}},
                         {{C::BLUE_LIGHT, C::GOLD}}};
    groups.colCombos3 = {{{C::YELLOW, C::GREEN, C::OXFORD_BLUE}},
                         {{C::BLUE_DARK, C::PINK, C::LIME}},
                         {{C::GREEN, C::PURPLE, C::ORANGE}},
                         {{C::BLUE_LIGHT, C::PEACH_PINK, C::MAROON}}};
    groups.colCombos4 = {{{C::BLUE_LIGHT, C::YELLOW, C::RED, C::OXFORD_BLUE}},
                         {{C::GREEN, C::PURPLE, C::ORANGE, C::OXFORD_BLUE}},
                         {{C::BLUE_DARK, C::LIME, C::ROSE, C::MAROON}},
                         {{C::YELLOW, C::PURPLE, C::TEAL, C::MAROON}}};
}
