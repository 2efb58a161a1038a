#include "player/draw_object.h"

// The sponge's presentation reads its identity from here; until it exists there is nothing to set.
void DrawObject::init() {}
