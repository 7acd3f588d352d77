#version 330 core
// The background: a vertical gradient from the bottom colour to the top colour, already sRGB.
in float height;
uniform vec4 bottomColor;
uniform vec4 topColor;
out vec4 fragColor;
void main() { fragColor = mix(bottomColor, topColor, clamp(height, 0.0, 1.0)); }
