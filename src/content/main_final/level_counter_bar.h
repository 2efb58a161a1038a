#pragma once
// The HUD's level counter: ten bar segments under ten circles, one per level of the group.
class Node;
class GameController;

// Built under the top bar; the win of a level plays its activation.
Node& addLevelCounter(Node& root, GameController& game);
