#include "content/main_final/art_shaders.h"

#include <string>

#include "platform/render/shader.h"

namespace {
// Both read the tile's own values per instance: the old colour as _Color, Rotation and _Power
// (the splat) or _percentCovered (the pattern), so a board of tiles stays a few draws.
constexpr const char* kSplatVertex = R"(
out vec3 v_normal;
out vec4 v_color;
out vec2 v_local;
out vec2 v_params;

void main() {
    v_normal = instanceWorldNormal();
    v_color = a_color * i_color;
    v_local = a_position.xz * 2.0;
    v_params = i_params.xy;
    gl_Position = instanceClipPosition();
}
)";

// The splat is a wobbly disc from the tile's centre; at _Power 1 even its narrowest lobe
// reaches past the corners, so the target colour covers the tile.
constexpr const char* kSplatFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec2 v_local;
in vec2 v_params;

uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform vec4 _TargetColor;

out vec4 fragColor;

void main() {
    float power = v_params.y;
    // Most tiles are unpainted or fully painted: they skip the splat's shape.
    float inside = power >= 1.0 ? 1.0 : 0.0;
    if (power - 1e-4 >= -0.5 && power < 1.0) {
        float angle = atan(v_local.y, v_local.x) + v_params.x * 2.0943951;
        float lobes = 1.0 + 0.22 * sin(5.0 * angle) + 0.12 * sin(3.0 * angle + 1.7);
        inside = step(length(v_local), (power + 0.5) / 1.5 * 2.6 * lobes);
    }
    vec4 albedo = mix(v_color, _TargetColor, inside);
    float diffuse = max(dot(normalize(v_normal), -u_lightDirection), 0.0);
    fragColor = vec4(albedo.rgb * (u_ambientColor + u_lightColor * diffuse), 1.0);
}
)";

constexpr const char* kPatternVertex = R"(
out vec2 v_uv;
out float v_sweep;
out vec4 v_color;
out float v_covered;

void main() {
    v_uv = a_uv;
    v_sweep = a_position.x;
    v_color = i_color;
    v_covered = i_params.x;
    // A hidden layer is moved out of clip space, so none of its pixels are shaded.
    gl_Position = v_covered <= -5.0 ? vec4(2.0, 2.0, 2.0, 1.0)
                                    : instanceClipPosition();
}
)";

// The picture shows behind a front that runs along the layer's local x as _percentCovered goes
// from -5 (nothing) to 5 (everything).
constexpr const char* kPatternFragment = R"(
in vec2 v_uv;
in float v_sweep;
in vec4 v_color;
in float v_covered;

uniform sampler2D _image;

out vec4 fragColor;

void main() {
    float front = v_covered / 10.0;
    if (v_covered <= -5.0 || (v_covered < 5.0 && v_sweep > front)) discard;
    vec4 picture = texture(_image, v_uv) * v_color;
    if (picture.a < 0.01) discard;
    fragColor = picture;
}
)";
}  // namespace

void addArtShaders() {
    ShaderSource splat{kSplatShader, kSplatVertex, kSplatFragment};
    splat.instanced = true;
    splat.instanceFloats = {"Rotation", "_Power"};
    Shaders::add(std::move(splat));

    ShaderSource pattern{kPatternRevealShader, kPatternVertex, kPatternFragment};
    pattern.blend = BlendMode::Alpha;
    pattern.depthWrite = false;
    pattern.cull = CullMode::None;
    pattern.instanced = true;
    pattern.instanceFloats = {"_percentCovered"};
    Shaders::add(std::move(pattern));
}
