#pragma once
// The GL entry points: loaded through epoxy on the desktop; in the browser the GLES 3.0 headers
// name WebGL 2's functions directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
