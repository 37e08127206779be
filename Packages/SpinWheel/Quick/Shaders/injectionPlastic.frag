#version 440
// Injection-moulded plastic: a faint stipple, soft flow lines from the gate and a gentle sheen,
// keeping the content's alpha.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float grainScale;
    float relief;
    float roughness;
    float specularStrength;
    float flowStrength;
    vec2 itemSize;
};
layout(binding = 1) uniform sampler2D source;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(269.5, 183.3))) * 43758.5453);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec4 colour = texture(source, qt_TexCoord0);
    vec2 position = qt_TexCoord0 * itemSize;
    float stipple = noise(position * max(grainScale, 0.01) * 0.5) - 0.5;
    float shade = stipple * relief * 0.25 * (0.5 + roughness);
    // Flow lines: rings around the gate at the centre.
    float flow = sin(length(qt_TexCoord0 - 0.5) * 40.0) * flowStrength * 1.5;
    float sheen = (1.0 - qt_TexCoord0.y) * specularStrength * 0.4;
    vec3 lit = colour.rgb + (shade + flow + sheen) * colour.a;
    fragColor = vec4(clamp(lit, 0.0, colour.a), colour.a) * qt_Opacity;
}
