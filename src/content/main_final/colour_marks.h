#pragma once
// The colour-blind aid: every hue carries a letter of its own, unlike any of the stamp patterns,
// so that no level depends on telling two hues apart. With the setting on, a sponge shows its
// letter on its side, never on top where the stamp is; the notebook can put the same mark on the
// rim of a goal tile.
#include "core/catalogue_enums.h"

class Node;

char colourLetter(ColorEnum hue);

// The notebook tile template's hook: a goal tile shows its colour's mark at its rim.
void addGoalColourMark(Node& notebookTile);

// A mark `size` world units square, flat in the node's xy plane and read by a viewer at -z, as
// flat parts face: the letter in ink on a light plate.
Node& buildColourMark(Node& parent, ColorEnum hue, float size);

// The sponge template's hook on its body node (a box `width` wide, `height` tall, centred on it):
// once the sponge knows its colour, its near side gets the mark if the aid is on.
void addColourMarks(Node& spongeBody, float width, float height);
