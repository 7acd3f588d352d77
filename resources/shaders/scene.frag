#version 330 core
// Metallic-roughness shading (GGX, Smith, Schlick) with a clearcoat lobe, two directional lights of which the
// first may cast a filtered shadow, the sky's image-based light, unlit materials; one exposure and one tone
// curve, a gain, then sRGB output.
//
// The renderer compiles one variant per combination it draws, with these defines after the version line, so
// that a fragment runs only the work its material and lights need (a software rasteriser runs both sides of a
// branch on a uniform):
//   UNLIT         the colour (times the texture) as it is, no lighting
//   HAS_TEXTURE   the base colour is multiplied by baseColorMap
//   HAS_NORMALS   the mesh has normals (else the face normal from the derivatives)
//   LIGHT_COUNT   0, 1 or 2 directional lights
//   SHADOWED      light 0 casts the shadow map
//   CAMERA_SHADOW (with SHADOWED) the map's second layer, finer, covers the camera's surroundings
//   SKY_LIT       the sky's image-based light
//   SKY_MIPMAPPED the environment has mipmaps: its last level (1 × 1) is the diffuse irradiance
//   SKY_ROUGH     (with SKY_MIPMAPPED) roughness 1: the reflection is read at that last level too
//   CLEARCOAT     the material has a clearcoat lobe (clearcoat > 0)
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 0
#endif

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec4 lightPosition;
#ifdef CAMERA_SHADOW
in vec4 cameraLightPosition;
#endif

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
uniform sampler2DArrayShadow shadowMap; // layer 0 the site, layer 1 round the camera
uniform float shadowTexel;

uniform sampler2D environment;   // equirectangular, zenith on row 0
uniform float environmentLevels;
uniform float skyScale;          // radiance of an environment value of 1, times 2^exponent
uniform float exposure;
uniform float gain;              // on the display colour in linear light, before it is encoded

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

// x^5 by products: pow costs a logarithm and an exponential per lane on a software rasteriser.
float pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

vec3 fresnel(vec3 f0, float vh) { return f0 + (1.0 - f0) * pow5(1.0 - vh); }

vec2 equirect(vec3 d) {
    return vec2(atan(d.x, -d.z) / (2.0 * PI) + 0.5, acos(clamp(d.y, -1.0, 1.0)) / PI);
}

vec3 sky(vec3 d, float level) { return textureLod(environment, equirect(normalize(d)), level).rgb * skyScale; }

#ifdef SHADOWED
float shadowFactor(float nl) {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    float layer = 0.0;
#ifdef CAMERA_SHADOW
    // The finer layer wherever it holds the whole filter below; chosen without a branch, so that one set of
    // taps serves both layers. It is as deep as wide, the site's layer twice as deep: the bias below, a share
    // of the depth range, comes to half as many of its own texels, and less light leaks under the ceilings.
    vec3 q = cameraLightPosition.xyz / cameraLightPosition.w * 0.5 + 0.5;
    float margin = 3.0 * shadowTexel;
    bool nearCamera = all(greaterThan(q, vec3(margin, margin, 0.0))) &&
                      all(lessThan(q, vec3(1.0 - margin, 1.0 - margin, 1.0)));
    p = nearCamera ? q : p;
    layer = nearCamera ? 1.0 : 0.0;
#endif
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = shadowTexel * (1.0 + 2.0 * sqrt(max(0.0, 1.0 - nl * nl)) / max(nl, 0.2));
    // A soft edge from four bilinear comparisons: each tap is placed between two texels so that its bilinear
    // weights give them those of a kernel clamp(2 - d, 0, 1) over the 4 × 4 texels around the point (weights
    // 1 - f, 1, 1, f along each axis). The edge is a straight ramp three texels wide, without the plateaus that
    // taps on a fixed grid leave.
    vec2 x = p.xy / shadowTexel - 0.5;
    vec2 b = floor(x);
    vec2 f = x - b;
    vec2 weightA = 2.0 - f, weightB = 1.0 + f;
    vec2 tapA = (b - 0.5 + 1.0 / weightA) * shadowTexel;
    vec2 tapB = (b + 1.5 + f / weightB) * shadowTexel;
    float z = p.z - bias;
    float sum = weightA.x * weightA.y * texture(shadowMap, vec4(tapA.x, tapA.y, layer, z)) +
                weightB.x * weightA.y * texture(shadowMap, vec4(tapB.x, tapA.y, layer, z)) +
                weightA.x * weightB.y * texture(shadowMap, vec4(tapA.x, tapB.y, layer, z)) +
                weightB.x * weightB.y * texture(shadowMap, vec4(tapB.x, tapB.y, layer, z));
    return sum / 9.0;
}
#endif

#if LIGHT_COUNT > 0
// The light's share: diffuse and specular lobes, under the clearcoat when there is one.
vec3 directLight(vec3 n, vec3 v, float nv, float nl, vec3 l, vec3 f0, vec3 diffuseColor, float a, float ca) {
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float vh = max(dot(v, h), 0.0);
    vec3 f = fresnel(f0, vh);
    vec3 lobe = diffuseColor / PI * (1.0 - f) + f * distributionGGX(nh, a) * visibilitySmith(nv, nl, a);
#ifdef CLEARCOAT
    float fc = 0.04 + 0.96 * pow5(1.0 - vh);
    float coat = clearcoat * fc * distributionGGX(nh, ca) * visibilitySmith(nv, nl, ca);
    return lobe * (1.0 - clearcoat * fc) + coat;
#else
    return lobe;
#endif
}
#endif

void main() {
    vec4 base = baseColor;
#ifdef HAS_TEXTURE
    base *= texture(baseColorMap, uv);
#endif
#ifdef UNLIT
    fragColor = vec4(encodeSRGB(clamp(base.rgb, 0.0, 1.0) * gain), base.a);
#else
#ifdef HAS_NORMALS
    vec3 n = normalize(worldNormal);
#else
    vec3 n = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
#endif
    vec3 v = normalize(cameraPosition - worldPosition);
    if (dot(n, v) < 0.0) n = -n; // a face seen from behind is lit as its front
    float nv = max(dot(n, v), 1e-4);
    float a = max(roughness * roughness, 0.002);
    float ca = max(clearcoatRoughness * clearcoatRoughness, 0.002);
    vec3 f0 = mix(vec3(0.08 * specular), base.rgb, metallic);
    vec3 diffuseColor = base.rgb * (1.0 - metallic);
    vec3 color = vec3(0.0);
#if LIGHT_COUNT > 0
    {
        vec3 l = normalize(lightDirection[0]);
        float nl = dot(n, l);
        if (nl > 0.0) {
            vec3 contribution = directLight(n, v, nv, nl, l, f0, diffuseColor, a, ca) * lightRadiance[0] * nl;
#ifdef SHADOWED
            contribution *= shadowFactor(nl);
#endif
            color += contribution;
        }
    }
#endif
#if LIGHT_COUNT > 1
    {
        vec3 l = normalize(lightDirection[1]);
        float nl = dot(n, l);
        if (nl > 0.0) color += directLight(n, v, nv, nl, l, f0, diffuseColor, a, ca) * lightRadiance[1] * nl;
    }
#endif
#ifdef SKY_LIT
#ifdef SKY_MIPMAPPED
    vec3 irradiance = textureLod(environment, vec2(0.5), environmentLevels).rgb * skyScale;
#else
    vec3 irradiance = sky(n, environmentLevels);
#endif
    vec3 r = reflect(-v, n);
    vec3 fs = f0 + (max(vec3(1.0 - roughness), f0) - f0) * pow5(1.0 - nv);
#ifdef SKY_ROUGH
    vec3 reflected = irradiance;
#else
    vec3 reflected = sky(r, roughness * environmentLevels);
#endif
#ifdef CLEARCOAT
    float fc = 0.04 + 0.96 * pow5(1.0 - nv);
    vec3 coat = clearcoat * fc * sky(r, clearcoatRoughness * environmentLevels);
    color += (diffuseColor * (1.0 - fs) * irradiance + fs * reflected) * (1.0 - clearcoat * fc) + coat;
#else
    color += diffuseColor * (1.0 - fs) * irradiance + fs * reflected;
#endif
#endif
    fragColor = vec4(encodeSRGB(toneCurve(color * exposure) * gain), base.a);
#endif
}
