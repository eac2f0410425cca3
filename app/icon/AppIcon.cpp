/*
 * Paints the icon from vector shapes in three layers, each over the one before: the tile with its
 * street, the head with its cap, then the mug. The painting functions share one Canvas, which
 * holds the painter and the scale from the design grid to pixels. Within a layer the order of
 * fills matters just as much, for later shapes hide the parts of earlier ones that should not
 * show.
 */
#include "app/icon/AppIcon.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Shape.h"
#include "engine/ui/SpritePalette.h"
#include "engine/ui/VectorPainter.h"

namespace lurch::app::icon {

using engine::core::Color;
using engine::core::Vec2;
using engine::ui::Shape;
using engine::ui::SpritePalette;
using engine::ui::VectorPainter;

namespace {

Color Hex(std::string_view rgb, float alpha = 1) { return SpritePalette::Hex(rgb, alpha); }

// The design is laid out on a 256-pixel grid and scaled to the size asked for.
class Canvas {
public:
    // At size 64 the scale is 0.25, so the tile's corner radius of 54 becomes 13.5 pixels.
    explicit Canvas(int size) : painter(size, size), k(float(size) / 256.0f) {}

    // For positions and for sizes given as a pair; L is for single lengths. Half-plane normals go
    // in unscaled, as they are directions.
    Vec2 P(float x, float y) const { return Vec2(x, y) * k; }
    float L(float v) const { return v * k; }
    // The shape under the game's dark outline.
    void Outlined(const Shape& s, float outline) { painter.Fill(s.Grown(L(outline)), SpritePalette::Outline()); }
    // The colours run over the shape's own bounds, so a small or clipped shape still shows the
    // full range from top to bottom.
    void Gradient(const Shape& s, Color top, Color bottom) {
        painter.FillVerticalGradient(s, top, bottom, s.Bounds().y, s.Bounds().YMax());
    }

    VectorPainter painter;
    float k;
};

void PaintTile(Canvas& c) {
    Shape tile = Shape::RoundedRect(c.P(12, 12), c.P(244, 244), c.L(54));
    c.Outlined(tile, 6);
    c.Gradient(tile, Hex("#FFD36E"), Hex("#FF7B5C"));
    // The street he staggers down: a kerb, asphalt and the lane's dashes.
    const Shape street = tile.Intersect(Shape::HalfPlane(c.P(0, 200), {0, 1}));
    c.painter.Fill(street, Hex("#4B4453"));
    // A half plane keeps the side its normal points to, so the two facing each other leave only
    // the strip from 200 to 206.
    c.painter.Fill(street.Intersect(Shape::HalfPlane(c.P(0, 206), {0, -1})), Hex("#6E6577"));
    for (float x : {28.0f, 206.0f})
        c.painter.Fill(Shape::RoundedRect(c.P(x, 222), c.P(x + 26, 230), c.L(4)), Hex("#FFF1CF"));
    c.painter.Fill(Shape::Ellipse(c.P(78, 40), c.P(34, 12)), SpritePalette::White(0.35f));
}

void PaintHead(Canvas& c) {
    const Shape head = Shape::Circle(c.P(114, 140), c.L(78));
    const Shape ears = Shape::Circle(c.P(38, 148), c.L(17)).Union(Shape::Circle(c.P(190, 150), c.L(17)));
    // The ears come before the head, whose left edge at 114 - 78 = 36 then covers the inner part
    // of the left ear, which reaches from 21 to 55.
    c.Outlined(ears, 7);
    c.Gradient(ears, Hex("#FFD3AE"), Hex("#EE9F77"));
    c.Outlined(head, 7);
    c.Gradient(head, Hex("#FFE2C2"), Hex("#F3A97F"));

    // The cap sits crooked: its brim points up and out to the right.
    const Shape crown = Shape::Circle(c.P(114, 138), c.L(82)).Intersect(Shape::HalfPlane(c.P(0, 100), {0.12f, -1}));
    const Shape brim = Shape::Polygon({c.P(118, 92), c.P(222, 70), c.P(228, 86), c.P(122, 110)}).Grown(c.L(5));
    // One outline around crown and brim together, so no dark line parts them. The brim is filled
    // first and the crown laid over its inner end. The crown's radius is 82 to the head's 78, so
    // the cap stands a little proud of the skull.
    c.Outlined(crown.Union(brim), 7);
    c.Gradient(brim, Hex("#2F5FC4"), Hex("#213F8C"));
    c.Gradient(crown, Hex("#4F8FF0"), Hex("#2A58B8"));
    c.painter.Fill(Shape::Circle(c.P(106, 58), c.L(8)), Hex("#FFD36E"));
    c.painter.Fill(Shape::Ellipse(c.P(82, 76), c.P(18, 7)), SpritePalette::White(0.45f));

    // One eye wide open, the other drooping: he has had a few.
    const Shape leftEye = Shape::Ellipse(c.P(84, 134), c.P(19, 23));
    // The tilted half plane cuts off the top of the eye: the cut drops 0.16 for each unit to the
    // right, from about 128 at x 123 to 134 at x 161.
    const Shape rightEye =
        Shape::Ellipse(c.P(142, 136), c.P(19, 21)).Intersect(Shape::HalfPlane(c.P(142, 131), {-0.16f, 1}));
    c.Outlined(leftEye.Union(rightEye), 5);
    c.painter.Fill(leftEye, SpritePalette::White());
    c.painter.Fill(rightEye, SpritePalette::White());
    // Intersecting with the eye keeps a pupil inside its white even if either is moved.
    c.painter.Fill(Shape::Circle(c.P(89, 139), c.L(9)).Intersect(leftEye), SpritePalette::Outline());
    c.painter.Fill(Shape::Circle(c.P(139, 143), c.L(8)).Intersect(rightEye), SpritePalette::Outline());
    // The lid lies along the cut through the right eye, which passes about 127.5 at x 120 and
    // 134.7 at x 165. Change the cut and these ends must follow.
    c.painter.Fill(Shape::Capsule(c.P(120, 128), c.P(165, 135), c.L(4.5f)), SpritePalette::Outline());

    c.painter.Fill(Shape::Ellipse(c.P(64, 172), c.P(14, 8)), Hex("#FF7F9A", 0.55f));
    c.painter.Fill(Shape::Ellipse(c.P(166, 174), c.P(14, 8)), Hex("#FF7F9A", 0.55f));
    // The circle becomes a ring, and only what lies below 186 is kept, which leaves the arc of a
    // smile.
    const Shape grin = Shape::Circle(c.P(108, 160), c.L(46)).Outline(c.L(10)).Intersect(Shape::HalfPlane(c.P(0, 186), {0, 1}));
    c.painter.Fill(grin, SpritePalette::Outline());
    // The red nose, big and shiny: the first thing anyone sees of him.
    const Shape nose = Shape::Circle(c.P(116, 168), c.L(25));
    c.Outlined(nose, 5);
    c.Gradient(nose, Hex("#FF6B5B"), Hex("#D32F2F"));
    c.painter.Fill(Shape::Ellipse(c.P(107, 158), c.P(8, 5)), SpritePalette::White(0.8f));
}

void PaintMug(Canvas& c) {
    const Shape glass = Shape::RoundedRect(c.P(176, 150), c.P(226, 226), c.L(10));
    const Shape handle = Shape::RoundedRect(c.P(156, 166), c.P(190, 208), c.L(16)).Outline(c.L(10));
    const Shape foam = Shape::Circle(c.P(186, 150), c.L(13))
                           .Union(Shape::Circle(c.P(203, 142), c.L(15)))
                           .Union(Shape::Circle(c.P(219, 149), c.L(12)))
                           .Union(Shape::RoundedRect(c.P(172, 146), c.P(230, 162), c.L(7)));
    // A single outline around all three parts keeps dark lines out of the joins. The fills then go
    // handle, glass, foam, so the glass hides the handle's ends and the foam hides the rim.
    c.Outlined(glass.Union(handle).Union(foam), 6);
    c.Gradient(handle, Hex("#FFD98A"), Hex("#E9A23B"));
    c.Gradient(glass, Hex("#FFC53D"), Hex("#DD7F00"));
    c.painter.Fill(Shape::Capsule(c.P(188, 172), c.P(188, 214), c.L(4)), SpritePalette::White(0.45f));
    // The bubbles are in grid units and are scaled only when P is applied below.
    for (Vec2 b : {Vec2(206, 186), Vec2(214, 204), Vec2(200, 210)})
        c.painter.Fill(Shape::Circle(c.P(b.x, b.y), c.L(3.5f)), SpritePalette::White(0.55f));
    c.Gradient(foam, Hex("#FFFFFF"), Hex("#F3E6C8"));
    c.painter.Fill(Shape::Ellipse(c.P(198, 138), c.P(7, 4)), SpritePalette::White(0.9f));
}

} // namespace

engine::render::Image DrawAppIcon(int size) {
    // Smaller sizes, zero and negatives included, are raised to 16, so the image can be larger
    // than asked for.
    Canvas c(std::max(size, 16));
    PaintTile(c);
    PaintHead(c);
    PaintMug(c);
    std::shared_ptr<engine::ui::ImageData> pixels = c.painter.ToImage();
    return engine::render::Image{pixels->width, pixels->height, std::move(pixels->rgba)};
}

} // namespace lurch::app::icon
