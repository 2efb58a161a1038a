// Composes the frame: the cameras' picture, darkened toward the edges by the vignette; the frame
// keeps (1 - k) of its colour and takes k of _Color.
in vec2 v_uv;

uniform sampler2D _MainTex;  // the cameras' picture, of the target's size
uniform vec4 _Color;
uniform float _Intensity;   // 0 none, 1 full colour in the corners
uniform float _Smoothness;  // 0 a narrow rim, 1 a ramp from the centre
uniform float _Aspect;      // width / height of the target, so the shape stays round

out vec4 fragColor;

void main() {
    // Pixel for pixel: an unfiltered fetch costs a software renderer far less than a sample.
    vec4 picture = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    vec2 offset = (v_uv - 0.5) * 2.0;
    offset.x *= mix(1.0, _Aspect, 0.5);
    float edge = length(offset) / length(vec2(mix(1.0, _Aspect, 0.5), 1.0));
    float k = clamp(_Intensity, 0.0, 1.0) * smoothstep(0.5 - 0.5 * _Smoothness, 1.0, edge);
    fragColor = vec4(mix(picture.rgb, _Color.rgb, k), mix(picture.a, 1.0, k));
}
