#pragma once
// The game controller's state. Only gameLost changes it after a level starts; nothing reads it.
enum class GameState { MENU = 0, PLAYING = 1, FINAL_MOMENT = 2, GAME_FAILED = 3, GAME_WON = 4 };
