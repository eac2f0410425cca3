/*
 * Turns one UI rectangle into textured geometry, written to the output in the GraphicContext.
 * Populate settles the fill first: zero draws nothing, a partial radial fill goes to Radial, and a
 * partial or full straight fill becomes a clip rectangle. It then picks between the nine-cell path
 * and a single stretched cell, and both end in Cell, which trims position and texture together.
 * The active sprite may be null, in which case the whole path runs on plain colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

using core::Vec2;

namespace {

constexpr float PI = 3.14159265358979f;

// Without a sprite the fraction itself serves as the texture coordinate, so callers need no
// separate untextured path.
Vec2 UvOf(const Sprite* sprite, Vec2 fraction) { return sprite ? sprite->Uv(fraction) : fraction; }

// One textured cell, cut down to `clip` (fill amount) with its texture cut to match.
void Cell(GraphicContext& c, const Sprite* sprite, const UiTexture& texture, const Rect& cell, Vec2 fracMin,
          Vec2 fracMax, const std::optional<Rect>& clip) {
    Rect r = clip ? Rect::Intersect(cell, *clip) : cell;
    // Drops cells that the clip misses or that shrunken borders squeezed to nothing. The test on
    // the cell's own size also keeps fractionAt from dividing by zero.
    if (r.width <= 0 || r.height <= 0 || cell.width <= 0 || cell.height <= 0) return;
    auto fractionAt = [&](Vec2 p) {
        // Measured against the uncut cell, so a clip reveals part of the picture instead of
        // squashing it. A cell from x 0 to 100 clipped at 25, with fractions 0 to 1, gets a
        // right-hand fraction of 0.25.
        Vec2 t = (p - cell.Min()) / cell.Size();
        return fracMin + (fracMax - fracMin) * t;
    };
    Vec2 uvA = UvOf(sprite, fractionAt(r.Min())), uvB = UvOf(sprite, fractionAt(r.Max()));
    c.out.RectQuad(r, uvA, uvB, c.color, texture);
}

void Sliced(GraphicContext& c, const Sprite& sprite, const UiTexture& texture, float ppuMultiplier, bool fillCenter,
            const std::optional<Rect>& clip) {
    const Rect& r = c.rect;
    // Sprite pixels per unit of the rectangle. A 20 pixel border at 100 pixels per unit and
    // multiplier 2 is 20 / 200 = 0.1 units wide. The lower bound keeps a zero or negative
    // multiplier from dividing by zero or flipping the borders.
    float unit = sprite.pixelsPerUnit * std::max(ppuMultiplier, 1e-3f);
    float left = sprite.border.x / unit, bottom = sprite.border.y / unit;
    float right = sprite.border.z / unit, top = sprite.border.w / unit;
    // A rectangle smaller than its borders shrinks the corners rather than overlap them.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5: the
        // proportion holds and the middle column gets zero width, which Cell skips.
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    float pw = std::max(sprite.pixelRect.width, 1.0f), ph = std::max(sprite.pixelRect.height, 1.0f);
    // Grid lines in the rectangle. Entry i pairs with entry i of the fractions below, so the two
    // sets must keep the same order.
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    // Grid lines in the texture, taken from the unscaled borders: a shrunken corner still shows
    // its whole piece of the sprite. A 64 pixel wide sprite with 16 pixel borders gives 0, 0.25,
    // 0.75, 1.
    const float fx[4] = {0, sprite.border.x / pw, 1 - sprite.border.z / pw, 1};
    const float fy[4] = {0, sprite.border.y / ph, 1 - sprite.border.w / ph, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Cell(c, &sprite, texture, cell, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]}, clip);
        }
}

// Where a ray from the centre at `angle` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float angle) {
    Vec2 d(std::cos(angle), std::sin(angle));
    Vec2 half = r.Size() * 0.5f;
    // Distance along the ray to a vertical side, and below it to a horizontal one; the nearer one
    // is where the ray leaves. In a 200 by 100 rectangle at 45 degrees these are about 141 and 71,
    // so the point lies (50, 50) from the centre. A ray almost parallel to a side gets a huge
    // distance, so the other side wins.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.Center() + d * std::min(tx, ty);
}

void Radial(GraphicContext& c, const Sprite* sprite, const UiTexture& texture, float amount, int origin,
            bool clockwise) {
    const Rect& r = c.rect;
    if (r.width <= 0 || r.height <= 0) return;
    static const float START[4] = {-PI / 2, 0, PI / 2, PI}; // bottom, right, top, left
    // The clamp keeps an origin outside 0 to 3 from indexing past the table.
    float start = START[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * PI;
    float dir = clockwise ? -1.0f : 1.0f;
    // Fan around the centre: the start edge point, every corner the sweep passes, the end point.
    Vec2 points[8];
    // At most seven points are used: the centre, two edge points and four corners.
    int n = 0;
    points[n++] = r.Center();
    points[n++] = EdgePoint(r, start);
    const Vec2 corners[4] = {r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}};
    float along[4];
    int order[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        Vec2 d = corners[i] - r.Center();
        // Angle from the start to this corner, measured in the direction of the sweep and then
        // wrapped into one positive turn. In a square filled clockwise from the bottom, the
        // lower-left corner lies at -3/4 PI and the start at -1/2 PI, giving 1/4 PI; the
        // upper-left gives -5/4 PI, which wraps to 3/4 PI.
        float a = (std::atan2(d.y, d.x) - start) * dir;
        along[i] = std::fmod(std::fmod(a, 2 * PI) + 2 * PI, 2 * PI);
    }
    // Corners must follow in the order the sweep meets them, or neighbouring points would not
    // bound neighbouring wedges.
    std::sort(order, order + 4, [&](int p, int q) { return along[p] < along[q]; });
    // A quarter fill of that square sweeps 1/2 PI, so it takes the lower-left corner (1/4 PI) and
    // leaves out the upper-left (3/4 PI).
    for (int i : order)
        if (along[i] > 0 && along[i] < sweep) points[n++] = corners[i];
    points[n++] = EdgePoint(r, start + dir * sweep);
    // A fan wider than half a turn stays convex around the centre only piecewise: emit each
    // wedge as its own triangle.
    for (int i = 1; i + 1 < n; ++i) {
        Vec2 tri[3] = {points[0], points[i], points[i + 1]};
        Vec2 uv[3];
        // Fractions of the full rectangle, so the sprite stays in place while the sweep uncovers
        // it.
        for (int k = 0; k < 3; ++k) uv[k] = UvOf(sprite, (tri[k] - r.Min()) / r.Size());
        c.out.Fan(tri, uv, 3, c.color, texture);
    }
}

} // namespace

// NaN needs its own test because clamp would let it through; it counts as empty.
void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    const SpritePtr& s = ActiveSprite();
    if (!s) return;
    // The result is the native size only where the anchors coincide on an axis, since layout adds
    // sizeDelta to the span between them. Without a sprite or a RectTransform nothing changes.
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = s->NativeSize();
}

void Image::Populate(GraphicContext& c) {
    const SpritePtr& s = ActiveSprite();
    const Sprite* sprite = s.get();
    UiTexture texture{s ? s->image : nullptr, 0};
    // A filled sprite with borders is also drawn in nine cells and then clipped, so a bar keeps
    // its end caps. A Sliced image whose sprite has no border falls back to one stretched cell.
    bool sliced = sprite && sprite->HasBorder() && (type == ImageType::Sliced || type == ImageType::Filled);

    std::optional<Rect> clip;
    if (type == ImageType::Filled) {
        float amount = FillAmount();
        if (amount <= 0) return;
        const Rect& r = c.rect;
        if (fillMethod == FillMethod::Radial360) {
            // A full turn needs no fan and falls through to the ordinary drawing with no clip.
            if (amount < 1) return Radial(c, sprite, texture, amount, fillOrigin, fillClockwise);
        } else if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * amount;
            // With width 200 and amount 0.25, origin 1 keeps the last 50 units and any other value
            // keeps the first 50.
            clip = fillOrigin == 1 ? Rect{r.XMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        } else {
            float h = r.height * amount;
            clip = fillOrigin == 1 ? Rect{r.x, r.YMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        }
    }
    if (sliced) return Sliced(c, *sprite, texture, pixelsPerUnitMultiplier, fillCenter, clip);

    Rect r = c.rect;
    if (preserveAspect && sprite && type == ImageType::Simple) {
        Vec2 native = sprite->NativeSize();
        if (native.x > 0 && native.y > 0 && r.width > 0 && r.height > 0) {
            // The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle gets
            // k = 2 and is drawn 200 by 100, with 50 left free above and below.
            float k = std::min(r.width / native.x, r.height / native.y);
            Vec2 size = native * k;
            r = {r.Center().x - size.x / 2, r.Center().y - size.y / 2, size.x, size.y};
        }
    }
    Cell(c, sprite, texture, r, {0, 0}, {1, 1}, clip);
}

void Image::Describe(core::TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

} // namespace lurch::engine::ui
