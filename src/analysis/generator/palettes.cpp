/*
 * Keeps one constant table of colour groups per group size and hands out a view of the one asked
 * for, without copying. The tables are filled during static initialisation, so another file's
 * static initialiser must not ask for them.
 */
#include "analysis/generator/palettes.h"

#include <array>
#include <cassert>

namespace {
using enum ColorEnum;

// White is left out: a white sponge greys the whole floor before painting.
const std::vector<std::vector<ColorEnum>> singles{
    {PINK}, {BLUE_LIGHT}, {TEAL}, {YELLOW}, {PURPLE}, {ORANGE}, {ROSE}, {PEACH_PINK}, {GOLD}};

// A generator seed picks a group by its index, so adding, removing or reordering groups changes
// the level a seed gives.
const std::vector<std::vector<ColorEnum>> pairs{
    {PINK, BLUE_LIGHT},     {YELLOW, PURPLE},    {TEAL, PEACH_PINK}, {ORANGE, BLUE_DARK},
    {ROSE, DARK_SEA_GREEN}, {LIME, OXFORD_BLUE}, {GOLD, MAROON},     {BLUE_LIGHT, YELLOW}};

const std::vector<std::vector<ColorEnum>> triples{
    {PINK, YELLOW, BLUE_LIGHT},          {TEAL, PEACH_PINK, GOLD}, {PURPLE, LIME, ORANGE},
    {ROSE, DARK_SEA_GREEN, OXFORD_BLUE}, {BLUE_DARK, YELLOW, RED}, {BROWN_LIGHT, TEAL, PINK},
    {YELLOW_GREEN, PURPLE, PEACH_PINK}};

const std::vector<std::vector<ColorEnum>> quads{
    {PINK, YELLOW, BLUE_LIGHT, GREEN},  {TEAL, PEACH_PINK, GOLD, OXFORD_BLUE},
    {PURPLE, LIME, ORANGE, BLUE_LIGHT}, {ROSE, DARK_SEA_GREEN, YELLOW, BLUE_DARK},
    {RED, GOLD, TEAL, BROWN_LIGHT},     {MAROON, PEACH_PINK, YELLOW_GREEN, BLUE_LIGHT}};

// Entry i points to the groups of i + 1 colours: size 3 reads index 2, the triples. Raising
// maxPaletteSize without adding a table would leave a null pointer at the end.
const std::array<const std::vector<std::vector<ColorEnum>>*, maxPaletteSize> bySize{
    &singles, &pairs, &triples, &quads};
}  // namespace

std::span<const std::vector<ColorEnum>> palettesOfSize(int size) {
    assert(size >= 1 && size <= maxPaletteSize);
    return *bySize[static_cast<std::size_t>(size - 1)];
}
