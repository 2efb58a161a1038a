// The catalogue's colours: each colour group stays apart for players with the common
// colour-vision deficiencies, and the paint roller's strip knows exactly six of the colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/main_final/catalogues.h"
#include "core/components/color_manager.h"
#include "core/components/parse_all_combinations.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace {
using Matrix = std::array<std::array<float, 3>, 3>;
struct Vision {
    const char* name;
    Matrix simulation;  // applied to linear RGB
};

// Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE TVCG 15(6): the matrices for severity 1.0 (full dichromacy).
constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

// CIE 1976 colour differences: 20 is seen at a glance on small tiles; the pack's levels, whose
// colours were chosen before this palette, are held to a lower bar that still tells them apart.
constexpr float kDistinctDeltaE = 20.0f;
constexpr float kPackDistinctDeltaE = 15.0f;

float linearFromDisplay(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The colour as one with the given vision sees it on screen, in CIELAB (D65 white).
std::array<float, 3> seenLab(const Color& color, const Matrix& vision) {
    const float in[3] = {linearFromDisplay(color.r), linearFromDisplay(color.g),
                         linearFromDisplay(color.b)};
    float rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2],
                            0.0f, 1.0f);
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    const auto f = [](float t) {
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float deltaE(const std::array<float, 3>& p, const std::array<float, 3>& q) {
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

class CatalogueColours : public ::testing::Test {
protected:
    void SetUp() override {
        fillColorCatalogue(colors);
        fillColorGroups(groups);
    }
    Color colorOf(ColorEnum name) const { return colors.colorFromEnum(name)->color(); }
    // Every two colours of `colors` differ by at least `least` for every vision.
    void expectApart(const std::vector<ColorEnum>& colors, float least, const std::string& where) {
        for (const Vision& vision : kVisions)
            for (size_t i = 0; i < colors.size(); ++i)
                for (size_t j = i + 1; j < colors.size(); ++j)
                    EXPECT_GE(deltaE(seenLab(colorOf(colors[i]), vision.simulation),
                                     seenLab(colorOf(colors[j]), vision.simulation)),
                              least)
                        << where << ", " << vision.name << ": " << colorEnumName(colors[i])
                        << " and " << colorEnumName(colors[j]) << " look alike";
    }

    ColorManager colors;
    ParseAllCombinations groups;
};

TEST_F(CatalogueColours, EveryColourHasOneEntry) {
    ASSERT_EQ(colors.playerColors.size(), 22u);
    for (int value = 0; value < 22; ++value)
        EXPECT_NE(colors.colorFromEnum(static_cast<ColorEnum>(value)), nullptr) << value;
}

TEST_F(CatalogueColours, ColoursOfAGroupStayApartUnderEachVision) {
    for (int size = 1; size <= 4; ++size) {
        const std::vector<ColorGroup>* list = groups.groupsFor(size);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->empty()) << size;
        for (const ColorGroup& group : *list) {
            ASSERT_EQ(group.colors.size(), static_cast<size_t>(size));
            expectApart(group.colors, kDistinctDeltaE, "a group of " + std::to_string(size));
        }
    }
}

TEST_F(CatalogueColours, ColoursOfEachLevelOfThePackStayApartUnderEachVision) {
    const LevelFolderListing pack = levelFilesIn(DAUB_SOURCE_ASSETS "/Resources/Levels");
    ASSERT_GT(pack.files.size(), 50u);
    for (const auto& file : pack.files) {
        const LevelReadResult read = readLevelDocument(readLevelFile(file).text.value_or(""));
        ASSERT_TRUE(read.usable()) << file;
        expectApart(read.document.colors, kPackDistinctDeltaE, file.filename().string());
    }
}

// The rows of the roller's strip table, in its order: a channel that is within 0.01 of a value.
struct RollerKey {
    int channel;  // 0 red, 1 green
    float value;
};
constexpr RollerKey kRollerKeys[] = {{0, 0.255f}, {1, 0.82f},  {1, 0.592f},
                                     {0, 0.188f}, {0, 0.906f}, {0, 0.698f}};

int firstRollerRow(const Color& color) {
    for (int row = 0; row < 6; ++row) {
        const float channel = kRollerKeys[row].channel == 0 ? color.r : color.g;
        if (std::abs(channel - kRollerKeys[row].value) < 0.01f) return row;
    }
    return -1;
}

TEST_F(CatalogueColours, TheRollerKnowsSixColoursEachByItsOwnRow) {
    const std::pair<ColorEnum, int> known[] = {{ColorEnum::BLACK, 0},  {ColorEnum::YELLOW, 1},
                                               {ColorEnum::ORANGE, 2}, {ColorEnum::BLUE_DARK, 3},
                                               {ColorEnum::RED, 4},    {ColorEnum::PURPLE, 5}};
    for (const auto& entry : colors.playerColors) {
        int expected = -1;
        for (const auto& [name, row] : known)
            if (name == entry.colEnum) expected = row;
        EXPECT_EQ(firstRollerRow(entry.playerColorMaterial->color()), expected)
            << colorEnumName(entry.colEnum);
    }
}
}  // namespace
