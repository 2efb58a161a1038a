/*
 * Creates the colour texture at once; depth is only recorded as a flag.
 */
#include "platform/render/render_texture.h"

RenderTexture::RenderTexture(int width, int height, bool depthBuffer, std::string name)
    : color_(Texture::renderTarget(width, height, std::move(name))), depth_(depthBuffer) {}
