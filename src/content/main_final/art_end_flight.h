#pragma once
// The end of a level in "MainFinal": the holder the solved floor lifts on, the two end cameras
// that take the view from the play camera to the notebook page, and the confetti.
class Scene;
class Camera;
class GameController;
class NotebookController;

void addEndFlight(Scene& scene, Camera& playCamera, NotebookController& notebook,
                  GameController& game);
