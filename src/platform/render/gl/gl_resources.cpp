/*
 * Defers the deletion of GL names: the destructors only append them to shared lists, which needs
 * no current context, and collect() later deletes each non-empty list with one call.
 */
#include "platform/render/gl/gl_resources.h"

namespace {
void hand(const std::weak_ptr<GlGarbage>& garbage, std::vector<GLuint> GlGarbage::*list,
          GLuint name) {
    // Zero means no GL object was made, so a partly built resource can be destroyed too.
    if (name == 0) return;
    if (auto alive = garbage.lock()) ((*alive).*list).push_back(name);
}
}  // namespace

void GlGarbage::collect() {
    if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    if (!vertexArrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(vertexArrays.size()), vertexArrays.data());
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    if (!framebuffers.empty())
        glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    if (!renderbuffers.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
    // Without this the next collect() would delete the same names again, and GL may have given
    // them to new objects by then.
    buffers.clear();
    vertexArrays.clear();
    textures.clear();
    framebuffers.clear();
    renderbuffers.clear();
}

GlMesh::~GlMesh() {
    hand(garbage, &GlGarbage::vertexArrays, vertexArray);
    hand(garbage, &GlGarbage::buffers, vertexBuffer);
    hand(garbage, &GlGarbage::buffers, indexBuffer);
}

GlTexture::~GlTexture() {
    hand(garbage, &GlGarbage::textures, name);
}

GlFramebuffer::~GlFramebuffer() {
    hand(garbage, &GlGarbage::framebuffers, framebuffer);
    hand(garbage, &GlGarbage::renderbuffers, depth);
}
