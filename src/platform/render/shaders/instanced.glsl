// What every instanced vertex shader reads, put before its own source by the backend: the mesh's
// vertex inputs, the instance's placement, "_Color" and floats, the camera, and the two values
// that nearly all of them compute.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_params;

uniform mat4 u_view;
uniform mat4 u_projection;

vec4 instanceClipPosition() {
    return u_projection * u_view * i_model * vec4(a_position, 1.0);
}

// The cofactors are the inverse transpose times the determinant; its sign keeps mirrored
// instances facing out, and the fragment stage normalises the length away.
vec3 instanceWorldNormal() {
    mat3 m = mat3(i_model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return cofactors * a_normal * sign(dot(m[0], cofactors[0]));
}
