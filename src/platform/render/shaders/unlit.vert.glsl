// Unlit surfaces, particles, lines, text and the UI, instanced: vertex colour times the
// instance's _Color.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;

uniform mat4 u_view;
uniform mat4 u_projection;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_projection * u_view * i_model * vec4(a_position, 1.0);
}
