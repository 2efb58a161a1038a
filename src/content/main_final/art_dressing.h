#pragma once
// The level's surroundings in "MainFinal": the light, the floor frame with its ground sheet, the
// four zone backdrops, the hard slot's water and the bonus level's look of it.
class Scene;
class FloorGenerator;
class GameController;

// Returns the floor generator for the registry.
FloorGenerator& addLevelDressing(Scene& scene, GameController& game);
