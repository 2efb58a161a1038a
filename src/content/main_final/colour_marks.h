#pragma once
// The colour-blind aid: every hue carries a letter of its own, unlike any of the stamp patterns,
// so that no level depends on telling two hues apart. With the setting on, a sponge shows its
// letter on its side, never on top where the stamp is. A goal tile of the notebook and a tile of
// the board show the letter of the colour the tile needs, with no plate, in ink or paper as reads
// on the colour beneath; a board tile's letter is large until the tile carries that colour, then
// small in its corner.
//
// Where the letters go: the board's tiles, the screen's largest cells, always carry them; the page
// carries them only where its cells show them at least kSmallestLetterMm high, and with the aid on
// the layout gives the page room for such cells wherever the board keeps cells as large.
#include "core/catalogue_enums.h"

class Camera;
class Node;
class NotebookController;

// Letter heights as shares of a cell.
inline constexpr float kGoalLetterShare = 0.8f;
inline constexpr float kTileLetterShare = 0.8f;
inline constexpr float kSmallestLetterMm = 3.0f;

char colourLetter(ColorEnum hue);

// The path tile template's hook: the tile shows the letter it needs, and whether it has it.
void addTileColourMark(Node& pathTile);

// A mark's letter height on the screen, in pixels.
float colourMarkPixels(const Camera& camera, const Node& mark);
// After the page is laid out: a goal tile's mark shows only where it is kSmallestLetterMm high.
void showReadableGoalMarks(const NotebookController& notebook);

// The notebook tile template's hook: a goal tile shows its colour's mark in its middle.
void addGoalColourMark(Node& notebookTile);

// A mark `size` world units square, flat in the node's xy plane and read by a viewer at -z, as
// flat parts face: the letter in ink on a light plate.
Node& buildColourMark(Node& parent, ColorEnum hue, float size);

// The sponge template's hook on its body node (a box `width` wide, `height` tall, centred on it):
// once the sponge knows its colour, its near side gets the mark if the aid is on.
void addColourMarks(Node& spongeBody, float width, float height);
