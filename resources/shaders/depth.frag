#version 330 core
// The shadow map: depth only.
void main() {}
