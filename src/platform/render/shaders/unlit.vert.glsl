// Unlit surfaces, particles, lines, text and the UI, instanced: vertex colour times the
// instance's _Color.
out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color * i_color;
    gl_Position = instanceClipPosition();
}
