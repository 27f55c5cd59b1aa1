#version 300 es
// The uber shader of the post-processing pass: a full-screen fragment stage with four passes.
//   0 composite: the source with every effect whose keyword is on
//   1 bloom blur / resample step, spread by _BloomOffset
//   2 bloom prefilter: what is brighter than _BloomThreshold
//   3 blur step, spread by _BlurOffset
// The renderer defines PASS and each keyword that is on; the disabled effects compile away.
precision highp float;
// The grain hash needs 32-bit integers; the fragment stage's default may be 16.
precision highp int;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
in vec2 v_UV;
out vec4 fragColor;

// Four bilinear taps on the corners of a square `spread` texels out: a cheap 4x4 box.
vec3 BoxSample(vec2 uv, float spread) {
    vec2 o = _MainTex_TexelSize.xy * spread;
    return 0.25 * (texture(_MainTex, uv + vec2(-o.x, -o.y)).rgb + texture(_MainTex, uv + vec2(o.x, -o.y)).rgb +
                   texture(_MainTex, uv + vec2(-o.x, o.y)).rgb + texture(_MainTex, uv + vec2(o.x, o.y)).rgb);
}

#if PASS == 3
uniform float _BlurOffset;

void main() {
    fragColor = vec4(BoxSample(v_UV, _BlurOffset + 0.5), 1.0);
}

#elif PASS == 2
uniform float _BloomThreshold;

void main() {
    vec3 c = BoxSample(v_UV, 1.0);
    // By luminance: whites and yellows glow, saturated reds and blues of the same strength do not.
    float brightness = dot(c, vec3(0.2126, 0.7152, 0.0722));
    // Only the part above the threshold glows, so the glow fades in instead of switching on.
    float glow = max(brightness - _BloomThreshold, 0.0) / max(brightness, 1e-4);
    fragColor = vec4(c * glow, 1.0);
}

#elif PASS == 1
uniform float _BloomOffset;

void main() {
    // The middle counts half: a tent that stays smooth down and back up the chain.
    vec3 c = 0.5 * texture(_MainTex, v_UV).rgb + 0.5 * BoxSample(v_UV, _BloomOffset + 0.5);
    fragColor = vec4(c, 1.0);
}

#else
uniform vec4 u_ScreenParams;

#ifdef USE_BLOOM
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
#endif
#ifdef USE_ABERRATION
uniform float _AberrationOffset;
#endif
#ifdef USE_ADJUSTMENTS
uniform float _Contrast;
uniform float _Brightness;
uniform float _Saturation;
#endif
#ifdef USE_GRAIN
uniform float _GrainIntensity;
uniform vec4 _GrainColor;
#endif
#ifdef USE_VIGNETTE
uniform float _VignetteRadius;
uniform float _VignetteIntensity;
uniform vec4 _VignetteColor;
#endif
#ifdef USE_SCREEN_OUTLINE
uniform sampler2D u_CameraDepth;
uniform float _ScreenOutlineOffset;
uniform float _ScreenOutlineThreshold;
uniform vec4 _ScreenOutlineColor;

float DepthAt(vec2 uv) {
    return texture(u_CameraDepth, uv).r;
}

// Stored depth is linear in screen space across a flat surface, so its second difference is zero
// on every plane and jumps only at silhouettes and creases.
float Edge(vec2 uv) {
    float spread = -_ScreenOutlineOffset;
    vec2 o = vec2(spread * u_ScreenParams.y * u_ScreenParams.z, spread);
    float c = 2.0 * DepthAt(uv);
    float across = abs(DepthAt(uv - vec2(o.x, 0.0)) + DepthAt(uv + vec2(o.x, 0.0)) - c);
    float along = abs(DepthAt(uv - vec2(0.0, o.y)) + DepthAt(uv + vec2(0.0, o.y)) - c);
    return step(_ScreenOutlineThreshold, max(across, along));
}
#endif

#ifdef USE_GRAIN
// A hash of the pixel: the same grain every frame, no texture needed.
float Noise(vec2 pixel) {
    uvec2 p = uvec2(pixel);
    uint h = p.x * 1664525u + p.y * 1013904223u;
    h ^= h >> 16u;
    h *= 2246822519u;
    h ^= h >> 13u;
    h *= 3266489917u;
    h ^= h >> 16u;
    return float(h & 0xFFFFu) / 65535.0;
}
#endif

void main() {
    vec2 uv = v_UV;
    vec4 color = texture(_MainTex, uv);
#ifdef USE_ABERRATION
    // Red and blue part ways towards the edges; the middle stays sharp.
    vec2 shift = (uv - 0.5) * 2.0 * _AberrationOffset;
    color.r = texture(_MainTex, uv - shift).r;
    color.b = texture(_MainTex, uv + shift).b;
#endif
#ifdef USE_SCREEN_OUTLINE
    color.rgb = mix(color.rgb, _ScreenOutlineColor.rgb, Edge(uv) * _ScreenOutlineColor.a);
#endif
#ifdef USE_BLOOM
    color.rgb += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif
#ifdef USE_ADJUSTMENTS
    color.rgb = (color.rgb - 0.5) * _Contrast + 0.5 + _Brightness;
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(vec3(grey), color.rgb, _Saturation);
#endif
#ifdef USE_VIGNETTE
    // 0 in the middle, 1 in the corners; a larger radius keeps more of the middle clear.
    float d = length(uv - 0.5) * 1.41421356;
    float shade = clamp(_VignetteIntensity * pow(d, 2.0 * max(-_VignetteRadius, 0.01)), 0.0, 1.0);
    color.rgb = mix(color.rgb, _VignetteColor.rgb, shade * _VignetteColor.a);
#endif
#ifdef USE_GRAIN
    color.rgb = mix(color.rgb, _GrainColor.rgb, Noise(gl_FragCoord.xy) * _GrainIntensity * _GrainColor.a);
#endif
    fragColor = vec4(clamp(color.rgb, 0.0, 1.0), 1.0);
}
#endif
