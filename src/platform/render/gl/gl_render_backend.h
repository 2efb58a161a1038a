#pragma once
// GlRenderBackend: draws with OpenGL 3.3 core / ES 3.0 in the context of a window (visible or
// off-screen). Cameras draw the screen's picture into a framebuffer of our own (colour and depth)
// at the drawable size; one full-screen pass composes it into the shown frame: the window's
// framebuffer, or off-screen a colour buffer of our own that render tests read back.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_program_cache.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/render_backend.h"
#include "platform/window/window.h"

class GlRenderBackend final : public RenderBackend {
public:
    // Takes the window whose context is current; compiles every known shader, keeping the
    // compiled programs in `cacheFolder` when one is given. Check ok().
    GlRenderBackend(std::unique_ptr<Window> window,
                    std::optional<std::filesystem::path> cacheFolder = std::nullopt);
    ~GlRenderBackend() override;
    bool takeFrameLost() override { return window_->takeExposed(); }

    // False with the reasons in error() when a built-in shader did not compile.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    RenderMode mode() const override;
    PixelSize screenSize() const override;
    void beginFrame() override;
    void setTarget(RenderTexture* target) override;
    void setFrameTarget() override;
    std::shared_ptr<Texture> screenPicture() override { return screenTexture_; }
    void copyPicture(RenderTexture* from, RenderTexture* to) override;
    void clear(std::optional<Color> color, bool depth) override;
    void setView(const ViewSetup& view) override;
    void draw(const DrawCommand& command) override;
    void readPixels(RenderTexture* target, Texture& out) override;
    void present() override;
    bool prepareShader(const ShaderSource& shader, std::string* error) override;
    void setTextInput(bool active) override { window_->setTextInput(active); }

private:
    struct RenderState {
        int blend = -1, depthTest = -1, depthWrite = -1, cull = -1;
    };

    GlProgram* programFor(const std::string& shaderName);
    GlProgram* programFor(const Material& material);
    GlMesh& meshFor(const class Mesh& mesh);
    void makeVertexArray(GlMesh& gl);
    void uploadVertices(GlMesh& gl, const class Mesh& mesh);
    void uploadIndices(GlMesh& gl, const class Mesh& mesh);
    GlTexture& textureFor(const Texture& texture);
    GlTexture& storageFor(const Texture& texture);
    GlFramebuffer& framebufferFor(const RenderTexture& target);
    void makeFramebuffer(GlFramebuffer& fb, GlTexture& color, bool depth);
    void bindFramebuffer(GLuint framebuffer, int width, int height);
    void applyState(const ShaderSource& source);
    void useProgram(GlProgram& program);
    void setViewUniforms(GlProgram& program);
    void setMaterialUniforms(GlProgram& program, const Material& material);
    void bindTexture(int unit, GLuint name);
    void bindVertexArray(GLuint vertexArray);
    void drawInstances(const GlProgram& program, const GlMesh& mesh,
                       std::span<const InstanceData> instances);
    template <typename T>
    T& slotResource(GpuSlot& slot);

    static uint64_t nextId_;
    uint64_t id_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<GlGarbage> garbage_ = std::make_shared<GlGarbage>();
    std::string versionHeader_;
    std::string error_;

    std::unordered_map<std::string, std::unique_ptr<GlProgram>> programs_;
    std::unordered_map<std::string, bool> reportedShaders_;
    uint64_t shaderRevision_ = 0;
    uint64_t programGeneration_ = 1;  // bumped whenever a program is built or replaced

    std::shared_ptr<Texture> screenTexture_;
    std::unique_ptr<GlFramebuffer> screen_;
    std::shared_ptr<Texture> frameTexture_;  // off-screen only: the shown frame
    std::unique_ptr<GlFramebuffer> frame_;
    const GlFramebuffer* shown_ = nullptr;  // off-screen: what holds the shown frame
    std::shared_ptr<Texture> white_;
    ViewSetup view_;
    uint64_t viewSerial_ = 1;
    RenderState state_;
    GLuint boundFramebuffer_ = 0;
    // What is bound, so a draw binds only what differs; ~0u: unknown.
    GLuint usedProgram_ = ~0u;
    GLuint boundVertexArray_ = ~0u;
    int activeUnit_ = -1;
    std::vector<GLuint> boundTextures_;
    GLuint instanceBuffer_ = 0;
    std::vector<unsigned char> scratch_;
    std::unique_ptr<GlProgramCache> programCache_;
};
