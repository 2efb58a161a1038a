#pragma once
// Shader: a named pair of GLSL sources and the render state they draw with. Sources carry no
// #version line (the backend prepends one for desktop GL or GL ES) and keep to what GLSL ES 3.00
// also offers.
//
// What a shader can read:
//  - vertex inputs a_position (location 0), a_normal (1), a_uv (2), a_color (3);
//  - the engine's uniforms u_model, u_view, u_projection (mat4), u_normalMatrix (mat3),
//    u_lightDirection, u_lightColor, u_ambientColor (vec3), u_time (float);
//  - the material's properties under their own names: a float uniform reads a named float, a vec4
//    a colour, a sampler2D a texture (white when the material has none);
//  - an instanced shader reads its placement from i_model (mat4, locations 4 to 7) instead of
//    u_model, the instance's "_Color" from i_color (8) and its instance floats from i_params (9,
//    x to w in order), so renderers that share a mesh and a material draw in one call. The
//    backend puts instancedVertexPreamble() before an instanced shader's vertex source: it
//    declares these inputs and u_view and u_projection, and gives instanceClipPosition() and
//    instanceWorldNormal(), so such a source declares only its outputs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
enum class CullMode { Back, None };

// The shared start of every instanced vertex shader (shaders/instanced.glsl).
const std::string& instancedVertexPreamble();

struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    bool instanced = false;
    std::vector<std::string> instanceFloats = {};  // at most four

    bool operator==(const ShaderSource&) const = default;
};

// The shaders known by name: the built-in ones ("Lit", "Lit/Transparent", "Unlit",
// "Unlit/Transparent", "UI", "Hidden/Composite") and those the content adds. Each engine has its
// own (see RenderRegistry); the functions of Shaders reach the running engine's.
class ShaderRegistry {
public:
    ShaderRegistry();
    ShaderRegistry(const ShaderRegistry&) = delete;
    ShaderRegistry& operator=(const ShaderRegistry&) = delete;

    void add(ShaderSource source);
    const ShaderSource* find(std::string_view name) const;
    int indexOf(const ShaderSource& shader) const;
    std::vector<const ShaderSource*> all() const;
    uint64_t revision() const { return revision_; }

private:
    std::vector<std::unique_ptr<ShaderSource>> shaders_;
    uint64_t revision_;
};

namespace Shaders {
// Adds or replaces a shader (adding the same one again changes nothing); a running backend
// compiles it before its next use.
void add(ShaderSource source);
const ShaderSource* find(std::string_view name);
// Its place among all(), for sorting draws by program; -1 when unknown.
int indexOf(const ShaderSource& shader);
std::vector<const ShaderSource*> all();
// The engine's own shaders, which must compile for the renderer to start.
bool isBuiltIn(std::string_view name);
// Bumped by every add, so a backend and the materials know when to look again. Revisions are
// never reused, not even by another engine's registry.
uint64_t revision();
}  // namespace Shaders
