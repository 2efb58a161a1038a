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

// Soft pastels that sit well together; the trails are a lighter and a darker shade.
constexpr Swatch kSwatches[] = {
    {ColorEnum::BLUE_LIGHT, "#8EC5E8"},  {ColorEnum::BLUE_DARK, "#4F7CAC"},
    {ColorEnum::YELLOW, "#F7D774"},      {ColorEnum::PINK, "#F4A7B9"},
    {ColorEnum::GREEN, "#7CC6A4"},       {ColorEnum::LIME, "#C5E17A"},
    {ColorEnum::PURPLE, "#B39DDB"},      {ColorEnum::BLACK, "#4A4458"},
    {ColorEnum::GRAY, "#B8B5BD"},        {ColorEnum::BROWN_LIGHT, "#D7B899"},
    {ColorEnum::BROWN_DARK, "#9C7A5B"},  {ColorEnum::ORANGE, "#F6A96B"},
    {ColorEnum::RED, "#E57373"},         {ColorEnum::WHITE, "#FBF8F3"},
    {ColorEnum::ROSE, "#F2B5C4"},        {ColorEnum::TEAL, "#6CC3C1"},
    {ColorEnum::OXFORD_BLUE, "#3E4A6D"}, {ColorEnum::DARK_SEA_GREEN, "#8FBC8F"},
    {ColorEnum::PEACH_PINK, "#F7B7A3"},  {ColorEnum::YELLOW_GREEN, "#B5CF6B"},
    {ColorEnum::GOLD, "#E6C15A"},        {ColorEnum::MAROON, "#A05A6A"},
};

using Shape = std::function<bool(float x, float y)>;  // x, y in [-1, 1]

std::shared_ptr<Sprite> patternSprite(PatternEnum pattern, const Shape& inside) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(kSize, kSize, std::string(patternEnumName(pattern)));
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const float x = (px + 0.5f) / kSize * 2.0f - 1.0f;
            const float y = (py + 0.5f) / kSize * 2.0f - 1.0f;
            texture->setPixel(px, py, inside(x, y) ? Color::white() : Color::clear());
        }
    return Sprite::whole(texture, std::string(patternEnumName(pattern)));
}

bool disc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// A star of `points` points whose radius swings between inner and outer.
bool star(float x, float y, int points, float inner, float outer) {
    const float angle = std::atan2(y, x);
    const float swing = 0.5f + 0.5f * std::cos(angle * static_cast<float>(points));
    return std::sqrt(x * x + y * y) < inner + (outer - inner) * swing;
}
}  // namespace

void fillColorCatalogue(ColorManager& colors) {
    for (const Swatch& swatch : kSwatches) {
        const Color base = Color::fromHex(swatch.hex);
        auto material = std::make_shared<Material>("Lit");
        material->setColor(base);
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
             return r < 0.2f || (r > 0.4f && r < 0.6f) || (r > 0.8f && r < 0.95f);
         }},
        {PatternEnum::SUN,
         [](float x, float y) { return disc(x, y, 0, 0, 0.35f) || star(x, y, 12, 0.0f, 0.9f); }},
        {PatternEnum::FLOWER,
         [](float x, float y) {
             return disc(x, y, 0, 0, 0.2f) || disc(x, y, 0.45f, 0, 0.28f) ||
                    disc(x, y, -0.45f, 0, 0.28f) || disc(x, y, 0, 0.45f, 0.28f) ||
                    disc(x, y, 0, -0.45f, 0.28f);
         }},
        {PatternEnum::FOUR_SQUARES,
         [](float x, float y) {
             const float ax = std::abs(x), ay = std::abs(y);
             return ax > 0.15f && ax < 0.65f && ay > 0.15f && ay < 0.65f;
         }},
        {PatternEnum::DICE,
         [](float x, float y) {
             return disc(x, y, 0, 0, 0.15f) || disc(x, y, 0.5f, 0.5f, 0.15f) ||
                    disc(x, y, -0.5f, -0.5f, 0.15f) || disc(x, y, 0.5f, -0.5f, 0.15f) ||
                    disc(x, y, -0.5f, 0.5f, 0.15f);
         }},
        {PatternEnum::PLUS,
         [](float x, float y) {
             return (std::abs(x) < 0.18f && std::abs(y) < 0.7f) ||
                    (std::abs(y) < 0.18f && std::abs(x) < 0.7f);
         }},
        {PatternEnum::OTHER, [](float x, float y) { return std::abs(x) + std::abs(y) < 0.7f; }},
    };
    for (const auto& [name, inside] : shapes)
        patterns.patternCombos.push_back({name, patternSprite(name, inside)});
}

void fillColorGroups(ParseAllCombinations& groups) {
    using C = ColorEnum;
    groups.colCombos1 = {
        {{C::BLUE_LIGHT}}, {{C::PINK}}, {{C::GREEN}}, {{C::ORANGE}}, {{C::PURPLE}}};
    groups.colCombos2 = {{{C::BLUE_LIGHT, C::PINK}},
                         {{C::YELLOW, C::PURPLE}},
                         {{C::TEAL, C::ORANGE}},
                         {{C::GREEN, C::ROSE}},
                         {{C::OXFORD_BLUE, C::GOLD}}};
    groups.colCombos3 = {{{C::BLUE_LIGHT, C::YELLOW, C::PINK}},
                         {{C::TEAL, C::PEACH_PINK, C::OXFORD_BLUE}},
                         {{C::GREEN, C::ORANGE, C::PURPLE}},
                         {{C::DARK_SEA_GREEN, C::ROSE, C::GOLD}}};
    groups.colCombos4 = {{{C::BLUE_LIGHT, C::YELLOW, C::PINK, C::GREEN}},
                         {{C::TEAL, C::ORANGE, C::PURPLE, C::LIME}},
                         {{C::OXFORD_BLUE, C::PEACH_PINK, C::GOLD, C::DARK_SEA_GREEN}},
                         {{C::RED, C::BLUE_DARK, C::YELLOW_GREEN, C::ROSE}}};
}
