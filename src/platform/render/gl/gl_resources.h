#pragma once
// The GL objects behind meshes, textures and render targets. An object whose owner dies hands its
// names to the backend's garbage, deleted at the next frame while the context is current; once
// the backend (and its context) is gone, the names are simply dropped.
#include "platform/render/gl/gl_api.h"

#include <memory>
#include <vector>

#include "platform/render/gpu_slot.h"

struct GlGarbage {
    std::vector<GLuint> buffers, vertexArrays, textures, framebuffers, renderbuffers;
    void collect();  // deletes everything gathered; the context must be current
};

struct GlMesh final : GpuResource {
    std::weak_ptr<GlGarbage> garbage;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    size_t vertexBytes = 0, indexBytes = 0;
    uint64_t uploadedIndexVersion = 0;
    size_t checkedVertexCount = 0;  // the vertex count the indices were checked against
    bool indicesValid = false;
    GLsizei indexCount = 0;
    ~GlMesh() override;
};

struct GlProgram;
struct ShaderSource;

// A material's program, found once and again only when the shaders change.
struct GlMaterialProgram final : GpuResource {
    std::weak_ptr<GlGarbage> garbage;  // holds no GL names
    GlProgram* program = nullptr;
    const ShaderSource* source = nullptr;  // the material's shader it was found for
    uint64_t shaderRevision = 0;
    uint64_t programGeneration = 0;
};

struct GlTexture final : GpuResource {
    std::weak_ptr<GlGarbage> garbage;
    GLuint name = 0;
    int width = 0, height = 0;
    ~GlTexture() override;
};

struct GlFramebuffer final : GpuResource {
    std::weak_ptr<GlGarbage> garbage;
    GLuint framebuffer = 0, depth = 0;
    int width = 0, height = 0;
    ~GlFramebuffer() override;
};
