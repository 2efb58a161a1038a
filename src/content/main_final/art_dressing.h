#pragma once
// The level's surroundings in "MainFinal": the light, the floor frame with its ground sheet, the
// four zone backdrops and the hard slot's water.
class Scene;
class FloorGenerator;

// Returns the floor generator for the registry.
FloorGenerator& addLevelDressing(Scene& scene);
