#pragma once
// The level screen's rectangles at this frame, in pixels from the top-left corner: the board, the
// goal miniature ("page"), each sponge, every visible HUD control and text by a stable name, and
// the safe area; with the colour letters on, their smallest heights on the board and the page. What
// daub replay --layout prints and what the layout tests read.
//
// A HUD name is the lowerCamelCase of its node's name ("Free draw" is "freeDraw"); a caption takes
// its control's name and "Caption" ("freeDrawCaption"); a name met again gets 2, 3, ... after it.
#include "platform/json/json.h"

class Scene;

Json screenLayoutJson(Scene& scene);
