#pragma once
// The head-up display of "MainFinal": the top bar, the help buttons and windows, the end and
// hard-level panels, the settings panel and the full-screen fade, on one canvas.
class Scene;
class GameController;
class Node;

// Builds the canvas and wires its controls to `game`; returns the canvas's root node.
Node& buildHudCanvas(Scene& scene, GameController& game);
