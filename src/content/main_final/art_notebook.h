#pragma once
// The notebook page of "MainFinal": a ruled sheet above the board with this level's miniature,
// and the next level's miniature on the sheet below it; a dark look for white-sponge levels. The
// miniature tiles carry the landing flash and burst of the flight.
class Scene;
class LevelGenerator;
class NotebookController;

// Also gives the generator the preview tile of the next level's miniature.
NotebookController& addNotebookPage(Scene& scene, LevelGenerator& generator);
