// One directional light plus ambient; colour = _Color * _MainTex * vertex colour (the vertex
// stage multiplies in the instance's _Color).
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;      // colour times intensity
uniform vec3 u_ambientColor;
uniform sampler2D _MainTex;

out vec4 fragColor;

void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color;
    float diffuse = max(dot(normalize(v_normal), -u_lightDirection), 0.0);
    vec3 lit = albedo.rgb * (u_ambientColor + u_lightColor * diffuse);
    fragColor = vec4(lit, albedo.a);
}
