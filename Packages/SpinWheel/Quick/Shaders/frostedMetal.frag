#version 440
// Frosted metal: fine anisotropic grain over the content's colour, a soft relief from the grain
// and a broad specular band, keeping the content's alpha.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float grainScale;
    float relief;
    float roughness;
    float specularStrength;
    vec2 itemSize;
};
layout(binding = 1) uniform sampler2D source;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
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
    // Brushed grain: stretched along x, finer with a larger scale.
    vec2 grainPoint = position * vec2(0.15, 2.0) * max(grainScale, 0.01) * 4.0;
    float grain = noise(grainPoint) * 0.6 + noise(grainPoint * 2.7) * 0.4;
    float shade = (grain - 0.5) * relief * 0.5 * (0.4 + roughness);
    // A diagonal highlight band, wider on a rougher surface.
    float band = dot(qt_TexCoord0 - 0.5, normalize(vec2(1.0, 1.0)));
    float specular = exp(-band * band / max(0.02, roughness * 0.12)) * specularStrength;
    vec3 lit = colour.rgb + (shade + specular * 0.6) * colour.a;
    fragColor = vec4(clamp(lit, 0.0, colour.a), colour.a) * qt_Opacity;
}
