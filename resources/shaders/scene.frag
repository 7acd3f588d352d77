#version 330 core
// Metallic-roughness shading (GGX, Smith, Schlick) with a clearcoat lobe, two directional lights of which the
// first may cast a filtered shadow, the sky's image-based light, unlit materials; one exposure and one tone
// curve, then sRGB output.
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec4 lightPosition;

uniform bool unlit;
uniform bool hasNormals;
uniform bool hasTexture;
uniform sampler2D baseColorMap;
uniform vec4 baseColor;          // linear tint, alpha = opacity
uniform float roughness;
uniform float metallic;
uniform float clearcoat;
uniform float clearcoatRoughness;
uniform float specular;

uniform vec3 cameraPosition;
uniform vec3 lightDirection[2];  // towards the light
uniform vec3 lightRadiance[2];   // linear colour x intensity, lux
uniform int lightCount;
uniform bool shadowed;           // light 0 casts the shadow map
uniform sampler2DShadow shadowMap;
uniform float shadowTexel;

uniform bool skyLit;
uniform sampler2D environment;   // equirectangular, zenith on row 0
uniform float environmentLevels;
uniform float skyScale;          // radiance of an environment value of 1, times 2^exponent
uniform float exposure;

out vec4 fragColor;

const float PI = 3.14159265;

vec3 toneCurve(vec3 x) {
    // A filmic curve: toe and shoulder, 1 reached smoothly.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 encodeSRGB(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

float distributionGGX(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

float visibilitySmith(float nv, float nl, float a) {
    float k = a * 0.5;
    float gv = nv / (nv * (1.0 - k) + k);
    float gl = nl / (nl * (1.0 - k) + k);
    return gv * gl / max(4.0 * nv * nl, 1e-4);
}

vec3 fresnel(vec3 f0, float vh) { return f0 + (1.0 - f0) * pow(1.0 - vh, 5.0); }

vec2 equirect(vec3 d) {
    return vec2(atan(d.x, -d.z) / (2.0 * PI) + 0.5, acos(clamp(d.y, -1.0, 1.0)) / PI);
}

vec3 sky(vec3 d, float level) { return textureLod(environment, equirect(normalize(d)), level).rgb * skyScale; }

float shadowFactor(float nl) {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = shadowTexel * (1.0 + 2.0 * sqrt(max(0.0, 1.0 - nl * nl)) / max(nl, 0.2));
    float sum = 0.0;
    // 3 × 3 bilinear comparisons: a soft edge about four texels wide.
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(shadowMap, vec3(p.xy + vec2(x, y) * 1.5 * shadowTexel, p.z - bias));
    return sum / 9.0;
}

void main() {
    vec4 base = baseColor;
    if (hasTexture) base *= texture(baseColorMap, uv);
    if (unlit) {
        fragColor = vec4(encodeSRGB(clamp(base.rgb, 0.0, 1.0)), base.a);
        return;
    }
    vec3 n = hasNormals ? normalize(worldNormal) : normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
    vec3 v = normalize(cameraPosition - worldPosition);
    if (dot(n, v) < 0.0) n = -n; // a face seen from behind is lit as its front
    float nv = max(dot(n, v), 1e-4);
    float a = max(roughness * roughness, 0.002);
    float ca = max(clearcoatRoughness * clearcoatRoughness, 0.002);
    vec3 f0 = mix(vec3(0.08 * specular), base.rgb, metallic);
    vec3 diffuseColor = base.rgb * (1.0 - metallic);
    vec3 color = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 l = normalize(lightDirection[i]);
        float nl = dot(n, l);
        if (nl <= 0.0) continue;
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
        float vh = max(dot(v, h), 0.0);
        vec3 f = fresnel(f0, vh);
        vec3 lobe = diffuseColor / PI * (1.0 - f) + f * distributionGGX(nh, a) * visibilitySmith(nv, nl, a);
        float fc = 0.04 + 0.96 * pow(1.0 - vh, 5.0);
        float coat = clearcoat * fc * distributionGGX(nh, ca) * visibilitySmith(nv, nl, ca);
        vec3 contribution = (lobe * (1.0 - clearcoat * fc) + coat) * lightRadiance[i] * nl;
        if (i == 0 && shadowed) contribution *= shadowFactor(nl);
        color += contribution;
    }
    if (skyLit) {
        vec3 irradiance = sky(n, environmentLevels);
        vec3 r = reflect(-v, n);
        vec3 fs = f0 + (max(vec3(1.0 - roughness), f0) - f0) * pow(1.0 - nv, 5.0);
        vec3 reflected = sky(r, roughness * environmentLevels);
        float fc = 0.04 + 0.96 * pow(1.0 - nv, 5.0);
        vec3 coat = clearcoat * fc * sky(reflect(-v, n), clearcoatRoughness * environmentLevels);
        color += (diffuseColor * (1.0 - fs) * irradiance + fs * reflected) * (1.0 - clearcoat * fc) + coat;
    }
    fragColor = vec4(encodeSRGB(toneCurve(color * exposure)), base.a);
}
