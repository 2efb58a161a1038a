// GlRenderBackend. Sections: set-up, targets, uploads (meshes, textures, framebuffers), drawing,
// reading back and presenting.
#include "platform/render/gl/gl_render_backend.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

// Ids start at 1 and are not reused, so slotResource() can tell resources of this backend from
// those an earlier or parallel one left in the same slot.
uint64_t GlRenderBackend::nextId_ = 1;

namespace {

// One vertex as the shaders read it (locations 0 to 3).
struct PackedVertex {
    // The offsets are 0, 12, 24 and 32 and the whole is 36 bytes without padding;
    // makeVertexArray() describes this layout to GL and uploadVertices() fills it, so the three
    // must agree.
    float position[3];
    float normal[3];
    float uv[2];
    unsigned char color[4];
};

void setAttribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment in the bound
    // vertex array, so both must be bound beforehand.
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offset));
}

// Locations 4 to 9 step once per instance through the instance buffer.
void setInstanceAttributes() {
    auto floats = [](GLuint index, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(index, 1);
    };
    // A mat4 attribute takes four locations, one per column: column 2 goes to location 6, two Vec4
    // into `model`.
    for (GLuint column = 0; column < 4; ++column)
        floats(4 + column, offsetof(InstanceData, model) + column * sizeof(Vec4));
    floats(8, offsetof(InstanceData, color));
    floats(9, offsetof(InstanceData, params));
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------------

GlRenderBackend::GlRenderBackend(std::unique_ptr<Window> window,
                                 std::optional<std::filesystem::path> cacheFolder)
    : id_(nextId_++), window_(std::move(window)) {
    programCache_ = std::make_unique<GlProgramCache>(std::move(cacheFolder));
    versionHeader_ =
        window_->glEs() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    white_ = std::make_shared<Texture>(1, 1, "white");
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Meshes wind counter-clockwise seen from outside; the left-handed view shows them clockwise.
    glFrontFace(GL_CW);
    // Never empty, so attributes that a non-instanced draw leaves unread still have a buffer.
    const InstanceData one;
    // The name stays the same for the backend's life: vertex arrays refer to it, and
    // drawInstances() only replaces its contents.
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
    // Creates screen_ (and frame_ when off-screen), which screenSize(), setTarget() and
    // copyPicture() dereference without a check.
    beginFrame();
    for (const ShaderSource* shader : Shaders::all()) {
        std::string reason;
        if (prepareShader(*shader, &reason)) continue;
        // A broken built-in shader adds a line to error_; any other one costs a warning, and draws
        // that use it are skipped.
        if (Shaders::isBuiltIn(shader->name))
            error_ += (error_.empty() ? "" : "\n") + reason;
        else
            Log::warning("render: " + reason);
    }
    shaderRevision_ = Shaders::revision();
}

GlRenderBackend::~GlRenderBackend() {
    // The body runs before any member is destroyed, so window_ and its context still exist while
    // GL objects are given up. Programs delete theirs at once; the instance buffer goes through
    // garbage_, so collect() comes last.
    programs_.clear();
    screen_.reset();
    screenTexture_.reset();
    frame_.reset();
    frameTexture_.reset();
    white_.reset();
    garbage_->buffers.push_back(instanceBuffer_);
    garbage_->collect();
}

RenderMode GlRenderBackend::mode() const {
    return window_->offscreen() ? RenderMode::Offscreen : RenderMode::Window;
}

PixelSize GlRenderBackend::screenSize() const {
    return {screen_->width, screen_->height};
}

template <typename T>
T& GlRenderBackend::slotResource(GpuSlot& slot) {
    // The cast gives null for an empty slot or one holding another type; both cases, like a
    // resource of another backend, are answered with a new T. The old one is destroyed on
    // assignment, so references to it must not be kept.
    auto* existing = dynamic_cast<T*>(slot.resource.get());
    if (!existing || existing->backendId != id_) {
        auto fresh = std::make_unique<T>();
        fresh->backendId = id_;
        fresh->garbage = garbage_;
        existing = fresh.get();
        slot.resource = std::move(fresh);
    }
    return *existing;
}

void GlRenderBackend::beginFrame() {
    garbage_->collect();
    // A minimised window can report size 0, with which a framebuffer would be incomplete, so each
    // side is at least 1.
    const int width = std::max(1, window_->drawableWidth());
    const int height = std::max(1, window_->drawableHeight());
    if (screenTexture_ && screen_->width == width && screen_->height == height) return;
    screen_ = std::make_unique<GlFramebuffer>();
    screen_->garbage = garbage_;
    screenTexture_ = Texture::renderTarget(width, height, "screen");
    makeFramebuffer(*screen_, storageFor(*screenTexture_), true);
    if (window_->offscreen()) {
        frame_ = std::make_unique<GlFramebuffer>();
        frame_->garbage = garbage_;
        frameTexture_ = Texture::renderTarget(width, height, "frame");
        makeFramebuffer(*frame_, storageFor(*frameTexture_), false);
        // shown_ is a bare pointer to what screen_ or frame_ owns, both just replaced, so it is
        // set anew.
        shown_ = frame_.get();
    }
    // ~0u matches no framebuffer in use, so the next bindFramebuffer() really binds, even if GL
    // hands out an old name again.
    boundFramebuffer_ = ~0u;
}

// --- targets ------------------------------------------------------------------------------------

void GlRenderBackend::makeFramebuffer(GlFramebuffer& fb, GlTexture& color, bool depth) {
    fb.width = color.width;
    fb.height = color.height;
    glGenFramebuffers(1, &fb.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.name, 0);
    if (depth) {
        glGenRenderbuffers(1, &fb.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, fb.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, fb.width, fb.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::warning("render: a " + std::to_string(fb.width) + "x" + std::to_string(fb.height) +
                     " render target is not complete");
    boundFramebuffer_ = fb.framebuffer;
}

void GlRenderBackend::bindFramebuffer(GLuint framebuffer, int width, int height) {
    if (boundFramebuffer_ != framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    boundFramebuffer_ = framebuffer;
    // Set even when the framebuffer is already bound: the window's is 0 at every size.
    glViewport(0, 0, width, height);
}

GlFramebuffer& GlRenderBackend::framebufferFor(const RenderTexture& target) {
    auto& fb = slotResource<GlFramebuffer>(target.gpu());
    if (fb.framebuffer == 0) makeFramebuffer(fb, storageFor(*target.texture()), target.hasDepth());
    return fb;
}

void GlRenderBackend::setTarget(RenderTexture* target) {
    // No target means the screen_ picture, not the window itself; copyPicture() or a draw after
    // setFrameTarget() brings it to the window or frame.
    if (!target) {
        bindFramebuffer(screen_->framebuffer, screen_->width, screen_->height);
        return;
    }
    GlFramebuffer& fb = framebufferFor(*target);
    bindFramebuffer(fb.framebuffer, fb.width, fb.height);
}

void GlRenderBackend::setFrameTarget() {
    // copyPicture() may have pointed shown_ at screen_; drawing into the frame makes frame_ the
    // shown one again. In a window frame_ is null, and so is shown_.
    shown_ = frame_.get();
    if (frame_)
        bindFramebuffer(frame_->framebuffer, frame_->width, frame_->height);
    else
        bindFramebuffer(0, window_->drawableWidth(), window_->drawableHeight());
}

void GlRenderBackend::copyPicture(RenderTexture* from, RenderTexture* to) {
    // A null `from` is screen_; a null `to` is frame_ when off-screen and the window's framebuffer
    // 0 otherwise.
    if (!from && !to && frame_) {
        // Off-screen, the picture itself can be the shown frame: nothing to copy.
        shown_ = screen_.get();
        bindFramebuffer(screen_->framebuffer, screen_->width, screen_->height);
        return;
    }
    // Both ends are looked up before the binds below, because framebufferFor() may make a target
    // and bind it.
    const GlFramebuffer& source = from ? framebufferFor(*from) : *screen_;
    GLuint destination = 0;
    int width = window_->drawableWidth(), height = window_->drawableHeight();
    if (to || frame_) {
        const GlFramebuffer& fb = to ? framebufferFor(*to) : *frame_;
        destination = fb.framebuffer;
        width = fb.width;
        height = fb.height;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Read and draw framebuffers differ now, which one remembered name cannot express; forgetting
    // it makes bindFramebuffer() set both to the destination.
    boundFramebuffer_ = ~0u;
    bindFramebuffer(destination, width, height);
}

void GlRenderBackend::clear(std::optional<Color> color, bool depth) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so a preceding draw that turned writes off would leave old
        // depths standing. state_ is updated with it, so applyState() knows to turn them off
        // again.
        glDepthMask(GL_TRUE);
        state_.depthWrite = 1;
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

// --- uploads ------------------------------------------------------------------------------------

void GlRenderBackend::makeVertexArray(GlMesh& gl) {
    glGenVertexArrays(1, &gl.vertexArray);
    glGenBuffers(1, &gl.vertexBuffer);
    glGenBuffers(1, &gl.indexBuffer);
    // The vertex array records the attribute pointers and the index buffer binding, so it is bound
    // first; it stays bound on return, which uploadIndices() relies on.
    bindVertexArray(gl.vertexArray);
    // The pointers take the buffer bound when they are set: first the instance buffer for
    // locations 4 to 9, then the mesh's own for 0 to 3.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    setInstanceAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    setAttribute(0, 3, GL_FLOAT, false, offsetof(PackedVertex, position));
    setAttribute(1, 3, GL_FLOAT, false, offsetof(PackedVertex, normal));
    setAttribute(2, 2, GL_FLOAT, false, offsetof(PackedVertex, uv));
    setAttribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, color));
}

void GlRenderBackend::uploadVertices(GlMesh& gl, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    const auto& colors = mesh.colors();
    scratch_.resize(positions.size() * sizeof(PackedVertex));
    auto* out = reinterpret_cast<PackedVertex*>(scratch_.data());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Attributes shorter than the positions are filled up: normals with +Z, uvs with 0,
        // colours with white. With 4 positions and 2 colours, vertices 2 and 3 are white.
        const Vec3 n = i < normals.size() ? normals[i] : Vec3(0.0f, 0.0f, 1.0f);
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2(0.0f);
        const Color c = i < colors.size() ? colors[i] : Color::white();
        out[i] = {{positions[i].x, positions[i].y, positions[i].z},
                  {n.x, n.y, n.z},
                  {uv.x, uv.y},
                  {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)}};
    }
    // GL_ARRAY_BUFFER is not part of the vertex array, and drawInstances() may have left the
    // instance buffer there.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    // Same size: refill in place; a dynamic mesh then reuses its buffer every frame.
    if (scratch_.size() == gl.vertexBytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size()),
                        scratch_.data());
    else
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(),
                     mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    gl.vertexBytes = scratch_.size();
}

void GlRenderBackend::uploadIndices(GlMesh& gl, const Mesh& mesh) {
    const auto& indices = mesh.indices();
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    // No buffer is bound here: the index buffer is the one recorded in the bound vertex array, so
    // meshFor() must have bound this mesh's.
    if (indexBytes == gl.indexBytes)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        indices.data());
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                     mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    gl.indexBytes = indexBytes;
    gl.uploadedIndexVersion = mesh.indexVersion();
}

GlMesh& GlRenderBackend::meshFor(const Mesh& mesh) {
    auto& gl = slotResource<GlMesh>(mesh.gpu());
    // Index changes must raise version() too, as nothing below is reached otherwise.
    if (gl.uploadedVersion == mesh.version()) return gl;
    if (gl.vertexArray == 0)
        makeVertexArray(gl);
    else
        bindVertexArray(gl.vertexArray);
    uploadVertices(gl, mesh);
    const bool indicesChanged = gl.uploadedIndexVersion != mesh.indexVersion();
    if (indicesChanged) uploadIndices(gl, mesh);
    // Indices past the vertices would read outside the buffer: draw none of this mesh then.
    const size_t vertexCount = mesh.vertices().size();
    // A new vertex count needs the check as much as new indices do: cutting 8 vertices to 4 makes
    // an old index of 5 invalid.
    if (indicesChanged || gl.checkedVertexCount != vertexCount) {
        const auto& indices = mesh.indices();
        gl.indicesValid = std::all_of(indices.begin(), indices.end(),
                                      [&](uint32_t index) { return index < vertexCount; });
        gl.checkedVertexCount = vertexCount;
        if (!gl.indicesValid)
            Log::warning("render: mesh '" + mesh.name + "' has indices past its vertices");
    }
    // With a count of 0 draw() leaves the mesh out; recording the version even so keeps the
    // warning from repeating each frame.
    gl.indexCount = gl.indicesValid ? static_cast<GLsizei>(mesh.indices().size()) : 0;
    gl.uploadedVersion = mesh.version();
    return gl;
}

GlTexture& GlRenderBackend::storageFor(const Texture& texture) {
    auto& gl = slotResource<GlTexture>(texture.gpu());
    if (gl.name != 0) return gl;
    glGenTextures(1, &gl.name);
    glBindTexture(GL_TEXTURE_2D, gl.name);
    // The bind went to the active unit without passing through bindTexture(), so its record is
    // corrected. While activeUnit_ is negative no unit is recorded.
    if (activeUnit_ >= 0) boundTextures_[static_cast<size_t>(activeUnit_)] = gl.name;
    gl.width = texture.width();
    gl.height = texture.height();
    const GLenum filter = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLenum wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    const bool target = texture.isRenderTarget();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gl.width, gl.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 target ? nullptr : texture.rgba().data());
    gl.uploadedVersion = texture.version();
    return gl;
}

GlTexture& GlRenderBackend::textureFor(const Texture& texture) {
    GlTexture& gl = storageFor(texture);
    // Render targets are left out, since uploading would overwrite what was drawn into them.
    if (gl.uploadedVersion != texture.version() && !texture.isRenderTarget()) {
        glBindTexture(GL_TEXTURE_2D, gl.name);
        if (activeUnit_ >= 0) boundTextures_[static_cast<size_t>(activeUnit_)] = gl.name;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, gl.width, gl.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.rgba().data());
        gl.uploadedVersion = texture.version();
    }
    return gl;
}

// --- drawing ------------------------------------------------------------------------------------

bool GlRenderBackend::prepareShader(const ShaderSource& shader, std::string* error) {
    auto& slot = programs_[shader.name];
    if (slot && slot->source == shader) return slot->program != 0;
    slot = std::make_unique<GlProgram>();
    // Assigning the slot destroyed the old GlProgram; the new generation makes programFor() drop
    // the pointers materials cached to it.
    ++programGeneration_;
    usedProgram_ = ~0u;  // building uses the program to set its samplers
    std::string reason;
    if (buildProgram(shader, versionHeader_, *slot, &reason, *programCache_)) return true;
    slot->source = shader;  // remembered, so a broken shader is reported once
    if (error) *error = reason;
    return false;
}

GlProgram* GlRenderBackend::programFor(const std::string& shaderName) {
    if (shaderRevision_ != Shaders::revision()) {
        shaderRevision_ = Shaders::revision();
        reportedShaders_.clear();
    }
    auto it = programs_.find(shaderName);
    GlProgram* program = it == programs_.end() ? nullptr : it->second.get();
    const ShaderSource* source = Shaders::find(shaderName);
    // A program whose source is no longer found stays in use; one whose source differs is rebuilt.
    if (!program || (source && !(program->source == *source))) {
        std::string reason = "render: unknown shader '" + shaderName + "'";
        if (source && prepareShader(*source, &reason)) reason.clear();
        if (!reason.empty() && !reportedShaders_[shaderName]) Log::warning(reason);
        reportedShaders_[shaderName] = true;
        it = programs_.find(shaderName);
        program = it == programs_.end() ? nullptr : it->second.get();
    }
    // A failed build is held with program 0; callers get null and skip the draw.
    return program && program->program ? program : nullptr;
}

GlProgram* GlRenderBackend::programFor(const Material& material) {
    auto& cached = slotResource<GlMaterialProgram>(material.gpu());
    const ShaderSource* source = material.shader();
    const uint64_t revision = Shaders::revision();
    // Saves the lookup by name for each draw. A null result does not count as cached, so it is
    // asked for again next time.
    if (cached.source != source || cached.shaderRevision != revision ||
        cached.programGeneration != programGeneration_ || !cached.program) {
        cached.program = programFor(material.shaderName);
        cached.source = source;
        cached.shaderRevision = revision;
        // Read after programFor(), which may itself have raised the generation by building.
        cached.programGeneration = programGeneration_;
    }
    return cached.program;
}

void GlRenderBackend::setView(const ViewSetup& view) {
    view_ = view;
    // Programs compare this serial with their own: ten draws with two programs under one view
    // upload its uniforms twice.
    ++viewSerial_;
}

void GlRenderBackend::applyState(const ShaderSource& source) {
    const int blend = static_cast<int>(source.blend);
    // state_ mirrors what GL was last told, so an equal value costs no call. GL state changed
    // elsewhere must be mirrored too, as clear() does.
    if (state_.blend != blend) {
        state_.blend = blend;
        ++stats_.stateChanges;
        if (source.blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            switch (source.blend) {
                case BlendMode::Alpha:
                    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 +
                    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                        GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Premultiplied:
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                default:
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
            }
        }
    }
    if (state_.depthTest != int(source.depthTest)) {
        state_.depthTest = source.depthTest;
        ++stats_.stateChanges;
        source.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    // GL writes no depth while the depth test is off, whatever this mask says.
    if (state_.depthWrite != int(source.depthWrite)) {
        state_.depthWrite = source.depthWrite;
        ++stats_.stateChanges;
        glDepthMask(source.depthWrite ? GL_TRUE : GL_FALSE);
    }
    const int cull = static_cast<int>(source.cull);
    if (state_.cull != cull) {
        state_.cull = cull;
        ++stats_.stateChanges;
        source.cull == CullMode::Back ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
}

void GlRenderBackend::useProgram(GlProgram& program) {
    if (usedProgram_ == program.program) return;
    glUseProgram(program.program);
    usedProgram_ = program.program;
    ++stats_.stateChanges;
}

void GlRenderBackend::setViewUniforms(GlProgram& program) {
    if (program.viewSerial == viewSerial_) return;
    program.viewSerial = viewSerial_;
    const Lighting& light = view_.lighting;
    // glUniform calls go to the program in use, so useProgram() must come first. Uniforms the
    // shader lacks have location -1, which GL ignores.
    glUniformMatrix4fv(program.view, 1, GL_FALSE, glm::value_ptr(view_.view));
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(view_.projection));
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(light.color));
    glUniform3fv(program.ambientColor, 1, glm::value_ptr(light.ambient));
    glUniform1f(program.time, view_.time);
}

void GlRenderBackend::bindTexture(int unit, GLuint name) {
    const auto index = static_cast<size_t>(unit);
    // New entries hold ~0u, which no texture has, so the first bind on a unit goes through.
    if (boundTextures_.size() <= index) boundTextures_.resize(index + 1, ~0u);
    if (boundTextures_[index] == name) return;
    if (activeUnit_ != unit) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
    glBindTexture(GL_TEXTURE_2D, name);
    boundTextures_[index] = name;
    ++stats_.stateChanges;
}

void GlRenderBackend::setMaterialUniforms(GlProgram& program, const Material& material) {
    // Textures every time: their pixels may have changed while the material did not.
    for (const auto& uniform : program.materialUniforms) {
        if (uniform.type != GL_SAMPLER_2D) continue;
        const auto texture = material.getTexture(uniform.name);
        // The unit is made active and its record given room before textureFor(), which may bind
        // the texture to upload it and then writes to boundTextures_ at activeUnit_. Without this
        // the upload would displace another unit's texture.
        if (activeUnit_ != uniform.textureUnit) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
            activeUnit_ = uniform.textureUnit;
        }
        if (boundTextures_.size() <= static_cast<size_t>(activeUnit_))
            boundTextures_.resize(static_cast<size_t>(activeUnit_) + 1, ~0u);
        bindTexture(uniform.textureUnit, textureFor(texture ? *texture : *white_).name);
    }
    // A program remembers the last material it was given, so a run of draws with one material sets
    // these once; two materials taking turns on one program set them every time.
    if (program.materialId == material.id() && program.materialVersion == material.version())
        return;
    program.materialId = material.id();
    program.materialVersion = material.version();
    for (const auto& uniform : program.materialUniforms) {
        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, material.getFloat(uniform.name));
                break;
            case GL_FLOAT_VEC4: {
                const Color c = material.getColor(uniform.name);
                glUniform4f(uniform.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_FLOAT_VEC3: {
                const Color c = material.getColor(uniform.name);
                glUniform3f(uniform.location, c.r, c.g, c.b);
                break;
            }
            default:
                break;
        }
    }
}

void GlRenderBackend::bindVertexArray(GLuint vertexArray) {
    if (boundVertexArray_ == vertexArray) return;
    glBindVertexArray(vertexArray);
    boundVertexArray_ = vertexArray;
    ++stats_.stateChanges;
}

void GlRenderBackend::drawInstances(const GlProgram& program, const GlMesh& mesh,
                                    std::span<const InstanceData> instances) {
    if (program.source.instanced) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // New storage for each draw, so GL need not wait for an earlier draw still reading the old
        // contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()),
                     instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        return;
    }
    for (const InstanceData& instance : instances) {
        // Without instancing each instance is its own draw and only its matrix is sent; colour and
        // params are not.
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(instance.model));
        if (program.normalMatrix >= 0) {
            // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
            // turns the normal (1,1,0) into (0.5,1,0), still at right angles to the tangent
            // (1,-1,0), now (2,-1,0).
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.model)));
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void GlRenderBackend::draw(const DrawCommand& command) {
    if (!command.mesh || !command.material) return;
    GlProgram* program = programFor(*command.material);
    if (!program) return;
    GlMesh& mesh = meshFor(*command.mesh);
    if (mesh.indexCount == 0) return;

    // The program comes first because the uniform calls act on it. The vertex array is bound
    // explicitly at the end, since meshFor() binds it only when it uploads.
    useProgram(*program);
    setViewUniforms(*program);
    setMaterialUniforms(*program, *command.material);
    applyState(program->source);
    bindVertexArray(mesh.vertexArray);
    // Must outlive the span below, which points at it when the command brings no instances.
    const InstanceData single = instanceOf(*command.material, command.model);
    const std::span<const InstanceData> instances =
        command.instances.empty() ? std::span<const InstanceData>(&single, 1) : command.instances;
    drawInstances(*program, mesh, instances);
    // Counts follow the GL calls: 50 instances are one draw for an instanced shader and 50
    // otherwise, each passed on with an empty instance list.
    if (program->source.instanced) {
        countDraw(command, mesh.indexCount / 3);
        return;
    }
    for (const InstanceData& instance : instances)
        countDraw({command.mesh, command.material, instance.model, {}}, mesh.indexCount / 3);
}

// --- reading back and presenting ----------------------------------------------------------------

void GlRenderBackend::readPixels(RenderTexture* target, Texture& out) {
    // Describes the window's own framebuffer 0, read when there is neither a target nor a shown_
    // picture.
    GlFramebuffer window;
    window.width = window_->drawableWidth();
    window.height = window_->drawableHeight();
    const GlFramebuffer& fb = target ? framebufferFor(*target) : shown_ ? *shown_ : window;
    if (out.width() != fb.width || out.height() != fb.height || out.isRenderTarget()) {
        Log::warning("render: pixels of a " + std::to_string(fb.width) + "x" +
                     std::to_string(fb.height) +
                     " target asked for into a texture of another size");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fb.framebuffer);
    // The viewport is not touched, so a target must be set again before drawing.
    boundFramebuffer_ = fb.framebuffer;
    glReadPixels(0, 0, fb.width, fb.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgbaForWriting().data());
}

void GlRenderBackend::present() {
    // Off-screen frames are read back or timed: finishing here keeps each frame's work in it.
    if (window_->offscreen()) {
        glFinish();
        return;
    }
    // Shows framebuffer 0, so the picture must have reached it through copyPicture() or a draw
    // after setFrameTarget().
    window_->swapBuffers();
}
