// The drunk wobble. Two slow waves cross the picture: one pushes rows sideways, the other
// pushes columns up and down, so straight lines sway and bend like a floor that will not keep
// still. On top, a faint second copy of the picture drifts around the first and its distance
// breathes in and out: double vision. With valueX, valueY and offsetMultiplier at 0 the picture
// comes back unchanged.
//
// Offsets are fractions of the picture: valueX 0.01 with valueMultiplier 1 moves rows by up to
// a hundredth of the width. _Time grows all run long, so a _Speed that changes makes the waves
// race: give the calm and the drunk set the same speeds and let only the amplitudes blend.
uniform float _Speed;                // wave phase speed, radians per second
uniform float _valueX;               // sideways sway of the rows
uniform float _valueY;               // up-and-down sway of the columns
uniform float _valueMultiplier;      // scales both sways
uniform float _offsetTimeMultiplier; // how fast the ghost's distance breathes
uniform float _offsetMultiplier;     // the ghost's largest distance

const float TAU = 6.2831853;
// Ghost share of the picture: enough to read as seeing double, little enough to stay sharp.
const float GHOST_WEIGHT = 0.35;

// Clamped half a texel inside, so the edges repeat their last pixel instead of turning black.
vec4 Fetch(vec2 p) {
    vec2 inset = 0.5 * _MainTex_TexelSize.xy;
    return texture(_MainTex, clamp(p, inset, vec2(1.0) - inset));
}

void main() {
    float phase = _Time * _Speed;
    // Long waves (about one and a half across the picture) so the warp bends, not ripples; the
    // second wave runs at another rate so the two never fall into step.
    vec2 sway = vec2(sin(uv.y * TAU * 1.3 + phase) * _valueX,
                     sin(uv.x * TAU * 1.1 + phase * 0.77 + 1.7) * _valueY) * _valueMultiplier;
    vec2 p = uv + sway;

    float breath = 0.5 + 0.5 * sin(_Time * _offsetTimeMultiplier);
    float drift = _Time * 0.4;
    vec2 ghostOffset = vec2(cos(drift), 0.6 * sin(drift * 1.3)) * (_offsetMultiplier * breath);

    vec4 picture = Fetch(p);
    vec4 ghost = Fetch(p + ghostOffset);
    fragColor = vec4(mix(picture.rgb, ghost.rgb, GHOST_WEIGHT), picture.a);
}
