#pragma once
// The colour catalogue, the pattern catalogue and the colour groups of the game scene.
class ColorManager;
class PatternManager;
class ParseAllCombinations;

void fillColorCatalogue(ColorManager& colors);
void fillPatternCatalogue(PatternManager& patterns);
void fillColorGroups(ParseAllCombinations& groups);
