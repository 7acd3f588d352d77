#version 330 core
// Every mesh of the scene: positions, normals, texture coordinates and, for skinned parts, three joint
// influences per vertex.
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
layout(location = 3) in vec3 inJoints;
layout(location = 4) in vec3 inWeights;

uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform bool skinned;
uniform mat4 joints[48];

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 lightPosition;

void main() {
    mat4 skin = mat4(1.0);
    if (skinned) {
        skin = joints[int(inJoints.x)] * inWeights.x + joints[int(inJoints.y)] * inWeights.y +
               joints[int(inJoints.z)] * inWeights.z;
        float total = inWeights.x + inWeights.y + inWeights.z;
        if (total <= 0.0) skin = mat4(1.0);
    }
    vec4 world = model * skin * vec4(inPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(model * skin) * inNormal;
    uv = inUV;
    lightPosition = lightViewProjection * world;
    gl_Position = viewProjection * world;
}
