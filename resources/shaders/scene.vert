#version 330 core
// Every mesh of the scene: positions, normals, texture coordinates and, for skinned parts, three joint
// influences per vertex. Variants (defines after the version line): SKINNED for skinned parts, DEPTH_ONLY for
// the shadow map (the position alone), SHADOWED when the fragments read the position in the light's map,
// CAMERA_SHADOW when they also read it in the map's finer layer round the camera.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
layout(location = 3) in vec3 inJoints;
layout(location = 4) in vec3 inWeights;

uniform mat4 model;
uniform mat4 viewProjection;
#ifdef SKINNED
uniform mat4 joints[48];
#endif

#ifndef DEPTH_ONLY
uniform mat4 lightViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 lightPosition;
#ifdef CAMERA_SHADOW
uniform mat4 cameraLightViewProjection;
out vec4 cameraLightPosition;
#endif
#endif

void main() {
#ifdef SKINNED
    mat4 skin = joints[int(inJoints.x)] * inWeights.x + joints[int(inJoints.y)] * inWeights.y +
                joints[int(inJoints.z)] * inWeights.z;
    float total = inWeights.x + inWeights.y + inWeights.z;
    if (total <= 0.0) skin = mat4(1.0);
    mat4 placed = model * skin;
#else
    mat4 placed = model;
#endif
    vec4 world = placed * vec4(inPosition, 1.0);
    gl_Position = viewProjection * world;
#ifndef DEPTH_ONLY
    worldPosition = world.xyz;
    worldNormal = mat3(placed) * inNormal;
    uv = inUV;
#ifdef SHADOWED
    lightPosition = lightViewProjection * world;
#ifdef CAMERA_SHADOW
    cameraLightPosition = cameraLightViewProjection * world;
#endif
#else
    lightPosition = vec4(0.0);
#endif
#endif
}
