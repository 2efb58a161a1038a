// Lit surfaces, instanced: world-space normal and vertex colour times the instance's _Color.
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_normal = instanceWorldNormal();
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = instanceClipPosition();
}
