// Lit surfaces, instanced: world-space normal and vertex colour times the instance's _Color.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;

uniform mat4 u_view;
uniform mat4 u_projection;

out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    // The cofactors are the inverse transpose times the determinant; its sign keeps mirrored
    // instances facing out, and the fragment stage normalises the length away.
    mat3 m = mat3(i_model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cofactors * a_normal * sign(dot(m[0], cofactors[0]));
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = u_projection * u_view * i_model * vec4(a_position, 1.0);
}
