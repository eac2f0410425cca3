/*
 * Draws the random start values of particles, evaluates curves and gradients over their lives, and
 * converts these types to and from scene data. The codecs accept short forms, such as a lone
 * number for a range or curve, and turn them into the general form that Draw and Evaluate work on.
 * ReadKeys serves both curves and gradients and lets only keys in rising or equal order through,
 * which the searches in Evaluate depend on. Most readers build their result aside and assign it at
 * the end, so bad data leaves the earlier value in place.
 */
#include "engine/render/ParticleTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/EnumCodec.h"

namespace lurch::engine::render {

namespace {

constexpr float TAU = 6.2831853071795864f;

// Does not clamp t. The gradient passes the share of the span between two keys, which lies within
// 0..1.
core::Color Lerp(const core::Color& a, const core::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points very near the centre are drawn again, as dividing by a length close to zero gives no
// dependable direction. The number of random draws can therefore differ from call to call.
core::Vec3 UnitDirection(core::Random& random) {
    for (;;) {
        const core::Vec3 p = random.InsideUnitSphere();
        const float length = glm::length(p);
        if (length > 1e-3f) return p / length;
    }
}

// Each table serves both reading and writing of its enum, and the codec aliases further down take
// their size from it. A new enum value needs a row here to have a name in data.
constexpr std::pair<ParticleShapeType, std::string_view> SHAPE_NAMES[] = {
    {ParticleShapeType::Point, "Point"},
    {ParticleShapeType::Sphere, "Sphere"},
    {ParticleShapeType::Cone, "Cone"},
};
constexpr std::pair<ParticleSprite, std::string_view> SPRITE_NAMES[] = {
    {ParticleSprite::SoftDot, "SoftDot"},
    {ParticleSprite::Disc, "Disc"},
    {ParticleSprite::Square, "Square"},
    {ParticleSprite::Star, "Star"},
};
constexpr std::pair<ParticleSpace, std::string_view> SPACE_NAMES[] = {
    {ParticleSpace::World, "World"},
    {ParticleSpace::Local, "Local"},
};

} // namespace

core::Color ParticleColorRange::Draw(core::Random& random) const {
    // A palette takes precedence over min and max. The index relies on Range leaving out its upper
    // end: three colours need 0, 1 or 2.
    if (!palette.empty()) return palette[size_t(random.Range(0, int(palette.size())))];
    // A fixed colour uses up no random number, so changing it into a range shifts the values drawn
    // after it for the same seed.
    if (min == max) return min;
    return Lerp(min, max, random.Value01());
}

// Holds the first value before the first key and the last value after the last one, with straight
// lines between. Keys (0, 1) and (1, 0) give 1 + (0 - 1) * 0.25 = 0.75 at t = 0.25. No keys give
// 1, which leaves a size unchanged.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            const core::Vec2& a = keys[i - 1];
            const core::Vec2& b = keys[i];
            const float span = b.x - a.x;
            // Two keys at the same t make a jump: the earlier value holds at that t, the later one
            // just after it. The span test avoids dividing by a gap that is almost nothing.
            return span > 1e-6f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    return keys.back().y;
}

// The same search as in the curve, mixing all four channels. White fading to transparent white has
// alpha 0.5 halfway. No keys give opaque white, which leaves the birth colour as it was when
// multiplied.
core::Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const ParticleGradientKey& a = keys[i - 1];
            const ParticleGradientKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 1e-6f ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    return keys.back().color;
}

void Describe(core::TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void Describe(core::TypeBuilder<ParticleShape>& t) {
    t.Field("type", &ParticleShape::type).Field("radius", &ParticleShape::radius).Field("angle", &ParticleShape::angle);
}

// Gives a position and a unit direction in the emitter's own space. Spawn scales the direction by
// the start speed and, for world simulation, moves both into the world.
void ParticleShape::Draw(core::Random& random, core::Vec3& position, core::Vec3& direction) const {
    switch (type) {
    case ParticleShapeType::Point:
        position = core::Vec3(0.0f);
        direction = UnitDirection(random);
        return;
    case ParticleShapeType::Sphere:
        // The position lies along the direction, so particles fly straight out from the centre.
        direction = UnitDirection(random);
        // Cube root: evenly spread through the ball, not crowded at its centre.
        position = direction * (radius * std::cbrt(random.Value01()));
        return;
    case ParticleShapeType::Cone: {
        // The square root spreads the points evenly over the disc. With radius 1, a draw of 0.25
        // lands at 0.5, so a quarter of the draws fall in the inner half, which is a quarter of
        // the area.
        const float r = radius * std::sqrt(random.Value01());
        const float around = random.Range(0.0f, TAU);
        position = {r * std::cos(around), 0, r * std::sin(around)};
        // Even over the cap of directions within `angle` of up.
        const float cosMax = std::cos(std::clamp(angle, 0.0f, 180.0f) * core::DEG2RAD);
        // Equal steps in the cosine cover equal areas of a sphere, whereas equal steps in the
        // angle would crowd the axis. For an angle of 60, cosMax is 0.5 and a draw of 0.5 gives
        // 0.75, about 41 degrees from up.
        const float cosTheta = 1.0f - random.Value01() * (1.0f - cosMax);
        // Rounding may push the difference slightly below zero, where the square root would give
        // NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        // A second turn, drawn apart from `around`, so the heading does not depend on where on the
        // disc the particle starts.
        const float spin = random.Range(0.0f, TAU);
        direction = {sinTheta * std::cos(spin), cosTheta, sinTheta * std::sin(spin)};
        return;
    }
    }
}

} // namespace lurch::engine::render

namespace lurch::engine::core {

using render::ParticleColorRange;
using render::ParticleCurve;
using render::ParticleGradient;
using render::ParticleRange;

bool Codec<ParticleRange>::Read(ParticleRange& out, const Value& v, ReadContext& c) {
    if (v.IsNumber()) {
        out.min = out.max = float(v.AsNumber());
        return true;
    }
    // Works on a copy of the present ends, so a failed read or a reversed pair leaves `out`
    // untouched.
    float f[2] = {out.min, out.max};
    static const char* const names[] = {"min", "max"};
    if (!detail::ReadFloats(v, f, 2, names, c, "range: a number, [min, max] or {\"min\", \"max\"}")) return false;
    if (f[1] < f[0]) return c.Fail("range " + v.Describe() + " has its max below its min");
    out = {f[0], f[1]};
    return true;
}

// Equal ends shrink to one number, which Read spreads to both ends again.
Value Codec<ParticleRange>::Write(const ParticleRange& in, WriteContext&) {
    if (in.min == in.max) return double(in.min);
    const float f[2] = {in.min, in.max};
    return detail::WriteFloats(f, 2);
}

bool Codec<ParticleColorRange>::Read(ParticleColorRange& out, const Value& v, ReadContext& c) {
    // A map of r, g, b, a is one colour; any other map is a range.
    bool ranged = false;
    // A single key outside r, g, b and a is enough to make it a range. An empty map has none and
    // goes to the colour reader.
    if (v.IsMap())
        for (const auto& [key, value] : v.Members())
            if (key != "r" && key != "g" && key != "b" && key != "a") ranged = true;
    if (!ranged) {
        Color color;
        if (!detail::ReadColor(v, color, c))
            return c.Fail("colours: a colour, {\"min\", \"max\"} or {\"palette\": [...]}; " + c.error);
        // Equal ends and no palette make Draw return this colour each time.
        out = {color, color, {}};
        return true;
    }
    ParticleColorRange read;
    for (const auto& [key, value] : v.Members()) {
        bool ok = true;
        if (key == "min")
            ok = Codec<Color>::Read(read.min, value, c);
        else if (key == "max")
            ok = Codec<Color>::Read(read.max, value, c);
        else if (key == "palette")
            ok = Codec<std::vector<Color>>::Read(read.palette, value, c);
        else
            return c.Fail("unknown colours key '" + key + "' (min, max, palette)");
        // Puts the key in front of the inner error, so the message tells which part of the range
        // was wrong.
        if (!ok) return c.Fail(key + ": " + c.error);
    }
    // One end alone stands for both. With just "max" given, the first line changes nothing and the
    // second copies max into min.
    if (!v.Find("max")) read.max = read.min;
    if (!v.Find("min")) read.min = read.max;
    out = std::move(read);
    return true;
}

// Follows the precedence in Draw: with a palette present, min and max have no effect and are not
// written.
Value Codec<ParticleColorRange>::Write(const ParticleColorRange& in, WriteContext& c) {
    if (!in.palette.empty()) return Value::Map({{"palette", Codec<std::vector<Color>>::Write(in.palette, c)}});
    if (in.min == in.max) return Codec<Color>::Write(in.min, c);
    return Value::Map({{"min", Codec<Color>::Write(in.min, c)}, {"max", Codec<Color>::Write(in.max, c)}});
}

namespace {
// Keys of a curve or gradient: [[t, x], ...] with t from 0 to 1, never falling.
template <class Key, class ReadValue>
bool ReadKeys(std::vector<Key>& out, const Value& v, ReadContext& c, const char* what, ReadValue readValue) {
    std::vector<Key> keys;
    // Starts below the permitted range, so a first key at t = 0 passes the order test.
    float last = -1;
    for (size_t i = 0; i < v.Items().size(); ++i) {
        const Value& item = v.Items()[i];
        const std::string where = std::string(what) + " key " + std::to_string(i);
        if (!item.IsList() || item.Items().size() != 2 || !item.Items()[0].IsNumber())
            return c.Fail(where + ": expected [t, value], found " + item.Describe());
        const float t = float(item.Items()[0].AsNumber());
        if (t < 0 || t > 1) return c.Fail(where + ": t " + item.Items()[0].Describe() + " is outside 0..1");
        // An equal t is accepted, which is how data asks for a jump in value.
        if (t < last) return c.Fail(where + ": t falls back below the key before it");
        last = t;
        Key key{};
        // `readValue` leaves its message in c.error, and the key's index is put in front of it
        // here.
        if (!readValue(key, t, item.Items()[1])) return c.Fail(where + ": " + c.error);
        keys.push_back(key);
    }
    out = std::move(keys);
    return true;
}
} // namespace

bool Codec<ParticleCurve>::Read(ParticleCurve& out, const Value& v, ReadContext& c) {
    // Null removes the keys, and Evaluate then gives 1 throughout.
    if (v.IsNull()) return out.keys.clear(), true;
    if (v.IsNumber()) {
        // One key is enough for a constant, as Evaluate holds its value on both sides.
        out.keys = {{0.0f, float(v.AsNumber())}};
        return true;
    }
    if (!v.IsList()) return c.Fail(detail::Mismatch("curve: a number or [[t, value], ...]", v));
    return ReadKeys(out.keys, v, c, "curve", [&c](Vec2& key, float t, const Value& value) {
        if (!value.IsNumber()) return c.Fail(detail::Mismatch("number", value));
        key = {t, float(value.AsNumber())};
        return true;
    });
}

Value Codec<ParticleCurve>::Write(const ParticleCurve& in, WriteContext&) {
    Value::ListType items;
    // Passes the key as an array of two floats, which relies on y lying directly after x in Vec2.
    // A constant curve comes out as a list with one key, a form that Read accepts as well.
    for (const Vec2& key : in.keys) items.push_back(detail::WriteFloats(&key.x, 2));
    return Value::List(std::move(items));
}

bool Codec<ParticleGradient>::Read(ParticleGradient& out, const Value& v, ReadContext& c) {
    // The empty list is caught here because it has no first item to look at and would otherwise be
    // read as a colour.
    if (v.IsNull() || (v.IsList() && v.Items().empty())) return out.keys.clear(), true;
    // A list of two-item lists is keys; anything else is one colour.
    const bool keyed = v.IsList() && !v.Items().empty() && v.Items().front().IsList() &&
                       v.Items().front().Items().size() == 2;
    // Only the first item decides. If it looks like a key, a malformed item later in the list is
    // reported by ReadKeys with its index.
    if (!keyed) {
        Color color;
        if (!detail::ReadColor(v, color, c)) return c.Fail("gradient: a colour or [[t, colour], ...]; " + c.error);
        out.keys = {{0.0f, color}};
        return true;
    }
    return ReadKeys(out.keys, v, c, "gradient", [&c](render::ParticleGradientKey& key, float t, const Value& value) {
        key.time = t;
        return detail::ReadColor(value, key.color, c);
    });
}

// Writes the keyed form even for a single colour. No keys give an empty list, which Read turns
// back into no keys.
Value Codec<ParticleGradient>::Write(const ParticleGradient& in, WriteContext& c) {
    Value::ListType items;
    for (const auto& key : in.keys) items.push_back(Value::List({double(key.time), Codec<Color>::Write(key.color, c)}));
    return Value::List(std::move(items));
}

using ShapeCodec = render::detail::EnumCodec<render::ParticleShapeType, std::size(render::SHAPE_NAMES)>;
using SpriteCodec = render::detail::EnumCodec<render::ParticleSprite, std::size(render::SPRITE_NAMES)>;
using SpaceCodec = render::detail::EnumCodec<render::ParticleSpace, std::size(render::SPACE_NAMES)>;

// This and the enum codecs below only supply the name table and a label; matching text to values
// is left to the shared EnumCodec.
bool Codec<render::ParticleShapeType>::Read(render::ParticleShapeType& out, const Value& v, ReadContext& c) {
    return ShapeCodec::Read(out, v, c, render::SHAPE_NAMES, "shape");
}
Value Codec<render::ParticleShapeType>::Write(render::ParticleShapeType in, WriteContext&) {
    return ShapeCodec::Write(in, render::SHAPE_NAMES);
}
bool Codec<render::ParticleSprite>::Read(render::ParticleSprite& out, const Value& v, ReadContext& c) {
    return SpriteCodec::Read(out, v, c, render::SPRITE_NAMES, "sprite");
}
Value Codec<render::ParticleSprite>::Write(render::ParticleSprite in, WriteContext&) {
    return SpriteCodec::Write(in, render::SPRITE_NAMES);
}
bool Codec<render::ParticleSpace>::Read(render::ParticleSpace& out, const Value& v, ReadContext& c) {
    return SpaceCodec::Read(out, v, c, render::SPACE_NAMES, "simulationSpace");
}
Value Codec<render::ParticleSpace>::Write(render::ParticleSpace in, WriteContext&) {
    return SpaceCodec::Write(in, render::SPACE_NAMES);
}

} // namespace lurch::engine::core
