/*
 * Paints the UI's icons and tintable shapes in code instead of loading images. Each sprite
 * function creates its own painter and fills shapes from back to front, so the order of the fills
 * decides what covers what. Outlines usually go down first as a grown silhouette, then come
 * gradients, details and translucent highlights. Finish turns the canvas into a named sprite, and
 * DrawAll collects the results together with the street panels. Coordinates are canvas pixels with
 * y running down.
 */
#include "engine/ui/BuiltinSprites.h"

#include <cmath>
#include <string>

#include "engine/ui/Shape.h"
#include "engine/ui/SpritePalette.h"
#include "engine/ui/StreetPanelSprites.h"
#include "engine/ui/VectorPainter.h"

namespace lurch::engine::ui {

using core::Color;
using core::Vec2;
using core::Vec4;

namespace {

// The icon drawings use literal coordinates for this canvas size, so changing the constant alone
// would crop or pad them rather than scale them.
constexpr int ICON = 128;
// Pixels added on every side of a shape, so artwork has to leave that much room: the coin's radius
// 54 becomes 60 on a canvas that reaches 64 from its centre.
constexpr float OUTLINE = 6;

Color Hex(std::string_view rgb, float alpha = 1) { return SpritePalette::Hex(rgb, alpha); }

SpritePtr Finish(const char* name, const VectorPainter& painter, Vec4 border = Vec4(0.0f)) {
    return Sprite::Whole(name, painter.ToImage(), 1, border);
}

// A shape with the game's dark outline around it, filled top to bottom with a gradient.
void OutlinedGradient(VectorPainter& p, const Shape& s, Color top, Color bottom, float outline = OUTLINE) {
    // The grown silhouette is painted whole and the shape then covers its middle, leaving only the
    // rim visible. That relies on opaque gradient colours; translucent ones would let the dark
    // through.
    p.Fill(s.Grown(outline), SpritePalette::Outline());
    p.FillVerticalGradient(s, top, bottom, s.Bounds().y, s.Bounds().YMax());
}

// A translucent white ellipse, so it has to come after the fill it is meant to brighten.
void Highlight(VectorPainter& p, Vec2 center, Vec2 radii, float alpha = 0.55f) {
    p.Fill(Shape::Ellipse(center, radii), SpritePalette::White(alpha));
}

// --- icons ---------------------------------------------------------------------------------

struct BottleParts {
    Shape glass;
    Shape cap;
};

// One polygon, rounded by growing it: the empty bottle is stroked from the inside, where a
// union of parts would show its seams.
BottleParts Bottle() {
    // Growing by 4 widens the neck from 58..70 to 54..74 and lifts the glass top from 19 to 15.
    // The cap ends at 19, so the two overlap and their union has no gap.
    Shape glass = Shape::Polygon({{58, 19}, {70, 19}, {70, 41}, {86, 63}, {86, 117}, {42, 117}, {42, 63}, {58, 41}});
    return {glass.Grown(4), Shape::RoundedRect({52, 6}, {76, 19}, 4)};
}

SpritePtr BottleFull() {
    VectorPainter p(ICON, ICON);
    BottleParts b = Bottle();
    Shape silhouette = b.glass.Union(b.cap);
    p.Fill(silhouette.Grown(OUTLINE), SpritePalette::Outline());
    // Gradient limits are canvas positions, not relative to the shape; moving the glass means
    // moving these too.
    p.FillVerticalGradient(b.glass, Hex("#FFC85E"), Hex("#DD8510"), 16, 122);
    // The label is drawn slightly wider than the glass (37..91 against 38..90) and cut back by the
    // intersection, so its sides follow the glass exactly.
    p.Fill(Shape::RoundedRect({37, 80}, {91, 104}, 2).Intersect(b.glass), Hex("#FFF1CF"));
    p.Fill(Shape::RoundedRect({52, 86}, {76, 98}, 5), Hex("#E2483A"));
    p.FillVerticalGradient(b.cap, Hex("#F26352"), Hex("#C0392B"), 6, 19);
    p.Fill(Shape::Capsule({47, 66}, {47, 76}, 4), SpritePalette::White(0.6f));
    p.Fill(Shape::Capsule({47, 108}, {47, 112}, 4), SpritePalette::White(0.45f));
    p.Fill(Shape::Capsule({60, 24}, {60, 38}, 2.5f), SpritePalette::White(0.55f));
    return Finish("icon:bottle", p);
}

SpritePtr BottleEmpty() {
    VectorPainter p(ICON, ICON);
    BottleParts b = Bottle();
    Shape silhouette = b.glass.Union(b.cap);
    Shape inner = silhouette.Grown(-2);
    // The interior is subtracted so that it stays see-through; a full dark silhouette would show
    // through the 22% white laid over it. As inner is shrunk by 2, the dark band is 6 + 2 = 8
    // pixels wide.
    p.Fill(silhouette.Grown(OUTLINE).Subtract(inner), SpritePalette::Outline());
    p.Fill(inner, SpritePalette::White(0.22f));
    p.Fill(inner.Outline(3), SpritePalette::White(0.85f));
    p.Fill(Shape::Capsule({47, 68}, {47, 100}, 3.5f), SpritePalette::White(0.45f));
    return Finish("icon:bottle_empty", p);
}

SpritePtr Coin() {
    VectorPainter p(ICON, ICON);
    Shape disc = Shape::Circle({64, 64}, 54);
    OutlinedGradient(p, disc, Hex("#FFE27A"), Hex("#F2A900"));
    p.Fill(Shape::Circle({64, 64}, 40).Outline(5), Hex("#D98E04"));
    p.Fill(Shape::Star({64, 66}, 5, 25, 11).Grown(1.5f), Hex("#FFF0B8"));
    Highlight(p, {44, 38}, {13, 7});
    return Finish("icon:coin", p);
}

SpritePtr Lock() {
    VectorPainter p(ICON, ICON);
    Shape shackle = Shape::RoundedRect({38, 12}, {90, 84}, 26).Outline(13);
    Shape body = Shape::RoundedRect({24, 56}, {104, 121}, 15);
    // The shackle is a closed ring reaching down to 84, while the body starts at 56. Painting the
    // body afterwards hides the lower part and leaves an arch.
    p.Fill(shackle.Grown(OUTLINE), SpritePalette::Outline());
    p.FillVerticalGradient(shackle, Hex("#E4E9EF"), Hex("#9AA5B1"), 12, 84);
    OutlinedGradient(p, body, Hex("#FFD45A"), Hex("#E39500"));
    Shape keyhole = Shape::Circle({64, 80}, 9).Union(Shape::Polygon({{58, 84}, {70, 84}, {73, 104}, {55, 104}}));
    p.Fill(keyhole, Hex("#4A2A0C"));
    Highlight(p, {42, 66}, {10, 4}, 0.5f);
    return Finish("icon:lock", p);
}

SpritePtr Face() {
    VectorPainter p(ICON, ICON);
    Shape head = Shape::Circle({64, 66}, 54);
    p.Fill(head.Grown(OUTLINE), Hex("#24470E"));
    p.FillVerticalGradient(head, Hex("#A9E55E"), Hex("#62B22A"), 12, 120);
    // One eye wide open, the other drooping: he has had a few.
    Shape leftEye = Shape::Ellipse({45, 54}, {12, 14});
    // A half-plane is given by a point on its edge and the direction that is kept. Here y >= 53
    // remains, cutting the top off an eye that would begin at 56 - 13 = 43; the lid line is
    // painted along the cut.
    Shape rightEye = Shape::Ellipse({83, 56}, {12, 13}).Intersect(Shape::HalfPlane({0, 53}, {0, 1}));
    p.Fill(leftEye, SpritePalette::White());
    p.Fill(rightEye, SpritePalette::White());
    // Both pupils already fit their eyes with these numbers; the intersection keeps them from
    // spilling out if they are moved.
    p.Fill(Shape::Circle({48, 58}, 6).Intersect(leftEye), SpritePalette::Outline());
    p.Fill(Shape::Circle({80, 60}, 6).Intersect(rightEye), SpritePalette::Outline());
    p.Fill(Shape::Capsule({70, 53}, {96, 51}, 2.5f), SpritePalette::Outline());
    p.Fill(Shape::Ellipse({32, 82}, {10, 6}), Hex("#FF7F9A", 0.55f));
    p.Fill(Shape::Ellipse({96, 82}, {10, 6}), Hex("#FF7F9A", 0.55f));
    // Only the part of the ring below y = 88 is kept, which turns a full circle into a smile.
    Shape smile = Shape::Circle({64, 70}, 30).Outline(6).Intersect(Shape::HalfPlane({0, 88}, {0, 1}));
    p.Fill(smile, SpritePalette::Outline());
    p.Fill(Shape::Circle({64, 76}, 11).Grown(2), Hex("#8E1B1B"));
    // The limits 65 and 87 are the circle's 76 - 11 and 76 + 11, so they must change along with
    // its centre or radius.
    p.FillVerticalGradient(Shape::Circle({64, 76}, 11), Hex("#FF6B5B"), Hex("#D32F2F"), 65, 87);
    Highlight(p, {60, 71}, {3.5f, 2.5f}, 0.8f);
    Highlight(p, {42, 26}, {14, 6}, 0.35f);
    return Finish("icon:face", p);
}

SpritePtr Medal(const char* name, Color light, Color dark, Color ring) {
    VectorPainter p(ICON, ICON);
    Shape left = Shape::Polygon({{38, 2}, {60, 2}, {74, 58}, {52, 58}});
    Shape right = Shape::Polygon({{90, 2}, {68, 2}, {54, 58}, {76, 58}});
    // The two ribbons are outlined as one union, so no dark line appears where they cross. The
    // left one is filled last and lies on top; the disc then covers their lower ends.
    p.Fill(left.Union(right).Grown(4), SpritePalette::Outline());
    p.Fill(right, Hex("#1E7BD8"));
    p.Fill(left, Hex("#E53935"));
    Shape disc = Shape::Circle({64, 84}, 39);
    OutlinedGradient(p, disc, light, dark);
    p.Fill(Shape::Circle({64, 84}, 29).Outline(4), ring);
    p.Fill(Shape::Star({64, 86}, 5, 20, 9).Grown(1), light);
    Highlight(p, {48, 64}, {10, 5}, 0.5f);
    return Finish(name, p);
}

SpritePtr PlaceBadge(const char* name, Color top, Color bottom) {
    VectorPainter p(ICON, ICON);
    Shape disc = Shape::Circle({64, 64}, 55);
    // The thinner outline goes with a larger disc: 55 + 5 reaches the same 60 pixels as the coin's
    // 54 + 6.
    OutlinedGradient(p, disc, top, bottom, 5);
    Highlight(p, {46, 34}, {18, 8}, 0.4f);
    return Finish(name, p);
}

// White pictograms for buttons, outlined like the text on them.
SpritePtr Pictogram(const char* name, const Shape& shape) {
    VectorPainter p(ICON, ICON);
    // Growing also narrows holes: the gear's hole of radius 15 becomes 9 in the dark layer, which
    // leaves a dark ring inside it and a transparent centre.
    p.Fill(shape.Grown(OUTLINE), SpritePalette::Outline());
    p.Fill(shape, SpritePalette::White());
    return Finish(name, p);
}

// The triangle is centred by its centroid, (46 + 98 + 46) / 3 = 63.3, not by its bounding box,
// whose middle is at x = 72. Growing it by 8 rounds the corners.
Shape PlayShape() { return Shape::Polygon({{46, 32}, {98, 64}, {46, 96}}).Grown(8); }

Shape NextShape() {
    return Shape::Capsule({26, 64}, {76, 64}, 9).Union(Shape::Polygon({{70, 34}, {102, 64}, {70, 94}}).Grown(5));
}

Shape RestartShape() {
    Vec2 c(64, 68);
    Shape ring = Shape::Circle(c, 34).Outline(15);
    // A wedge from the centre, running from straight up to about 30 degrees above the horizontal
    // on the right. Its far edges lie 80 away, well beyond the ring, so the cut goes right
    // through.
    Shape gap = Shape::Polygon({c, c + Vec2(0, -80), c + Vec2(80, -80), c + Vec2(80, -46)});
    // The head is centred on y = 34, which is the ring's top (68 - 34), and starts at x = 60 so
    // that it overlaps the ring's cut end at x = 64.
    Shape head = Shape::Polygon({{60, 12}, {90, 34}, {60, 56}}).Grown(2);
    return ring.Subtract(gap).Union(head);
}

Shape PauseShape() {
    // The bars are 16 pixels apart; the outline takes 6 from each side, leaving 4 clear pixels
    // between them.
    return Shape::RoundedRect({34, 26}, {56, 102}, 6).Union(Shape::RoundedRect({72, 26}, {94, 102}, 6));
}

Shape BackShape() {
    // An exact mirror of NextShape about x = 64 (102 becomes 26, 70 becomes 58); change both
    // together to keep the pair matched.
    return Shape::Capsule({52, 64}, {102, 64}, 9).Union(Shape::Polygon({{58, 34}, {26, 64}, {58, 94}}).Grown(5));
}

// A cog: a round body with eight square teeth and a hole through the middle.
Shape GearShape() {
    const Vec2 c(64, 64);
    Shape gear = Shape::Circle(c, 36);
    for (int k = 0; k < 8; ++k) {
        // The step is an eighth of a turn in radians, so the loop count and this factor belong
        // together.
        const float a = float(k) * 0.7853982f;
        const Vec2 along(std::cos(a), std::sin(a)), across(-along.y, along.x);
        // Teeth begin at radius 30, inside the body's 36. Even their base corners, at about 31.6,
        // are buried, so no gap shows at the root.
        const Vec2 base = c + along * 30.0f, tip = c + along * 50.0f;
        gear = gear.Union(Shape::Polygon({base - across * 10.0f, tip - across * 8.0f, tip + across * 8.0f, base + across * 10.0f}));
    }
    return gear.Subtract(Shape::Circle(c, 15));
}

Shape HomeShape() {
    Shape house = Shape::Polygon({{64, 16}, {110, 58}, {98, 58}, {98, 110}, {30, 110}, {30, 58}, {18, 58}}).Grown(3);
    // The door extends to y = 120, past the house's bottom at 113. It therefore opens through the
    // floor, and its rounded lower corners fall outside the house.
    return house.Subtract(Shape::RoundedRect({54, 78}, {74, 120}, 5));
}

// A cartoon glove pointing up, with a tap ripple over the fingertip: "touch here".
SpritePtr Hand() {
    VectorPainter p(ICON, ICON);
    Shape glove = Shape::Capsule({58, 30}, {58, 74}, 11)
                      .Union(Shape::RoundedRect({40, 62}, {96, 112}, 18))
                      .Union(Shape::Capsule({72, 66}, {72, 76}, 9))
                      .Union(Shape::Capsule({85, 70}, {85, 80}, 8.5f))
                      .Union(Shape::Capsule({44, 90}, {30, 74}, 9));
    Shape cuff = Shape::RoundedRect({46, 106}, {92, 124}, 5);
    Shape ripple = Shape::Circle({58, 24}, 19).Outline(4).Intersect(Shape::HalfPlane({0, 22}, {0, -1}));
    p.Fill(ripple.Grown(2), SpritePalette::Outline());
    p.Fill(ripple, SpritePalette::White());
    // Glove and cuff share one silhouette, so no outline separates them. It is painted after the
    // ripple, which therefore appears to be behind the finger.
    p.Fill(glove.Union(cuff).Grown(OUTLINE), SpritePalette::Outline());
    p.FillVerticalGradient(glove, SpritePalette::White(), Hex("#D9DEE6"), 20, 112);
    p.Fill(Shape::Capsule({66, 84}, {84, 84}, 1.5f), Hex("#AAB3C0"));
    p.FillVerticalGradient(cuff, Hex("#4FA3F7"), Hex("#1E6FD0"), 106, 124);
    Highlight(p, {52, 44}, {3, 9}, 0.8f);
    return Finish("icon:hand", p);
}

struct MugParts {
    Shape glass, handle, foam;
};

// A beer mug placed at `at` (its top-left) and scaled by k from its 128-pixel design.
MugParts Mug(Vec2 at, float k) {
    // Positions are scaled and then offset, whereas radii and stroke widths are only multiplied by
    // k. For the cloud's mug, at (78, 66) with k = 0.86, q(28, 40) is (102.08, 100.4).
    auto q = [&](float x, float y) { return at + Vec2(x, y) * k; };
    Shape glass = Shape::RoundedRect(q(28, 40), q(86, 118), 10 * k);
    Shape handle = Shape::RoundedRect(q(76, 54), q(112, 100), 18 * k).Outline(11 * k);
    Shape foam = Shape::Circle(q(38, 38), 13 * k)
                     .Union(Shape::Circle(q(57, 31), 16 * k))
                     .Union(Shape::Circle(q(76, 36), 13 * k))
                     .Union(Shape::RoundedRect(q(26, 36), q(88, 52), 7 * k));
    return {glass, handle, foam};
}

void PaintMug(VectorPainter& p, Vec2 at, float k) {
    MugParts m = Mug(at, k);
    p.Fill(m.glass.Union(m.handle).Union(m.foam).Grown(OUTLINE * k), SpritePalette::Outline());
    // The handle's ring runs into the glass, from x = 76 to the glass edge at 86. Filling the
    // glass next hides that part. The foam comes after the bubbles and streak because it overlaps
    // the glass top.
    p.FillVerticalGradient(m.handle, Hex("#FFD98A"), Hex("#E9A23B"), at.y + 54 * k, at.y + 100 * k);
    p.FillVerticalGradient(m.glass, Hex("#FFC53D"), Hex("#DD7F00"), at.y + 40 * k, at.y + 118 * k);
    for (Vec2 b : {Vec2(48, 80), Vec2(66, 96), Vec2(58, 66), Vec2(72, 74)})
        p.Fill(Shape::Circle(at + b * k, 3.5f * k), SpritePalette::White(0.55f));
    p.Fill(Shape::Capsule(at + Vec2(38, 60) * k, at + Vec2(38, 106) * k, 4 * k), SpritePalette::White(0.45f));
    p.FillVerticalGradient(m.foam, Hex("#FFFFFF"), Hex("#F3E6C8"), at.y + 16 * k, at.y + 52 * k);
    Highlight(p, at + Vec2(50, 26) * k, Vec2(8, 4) * k, 0.8f);
}

SpritePtr Beer() {
    VectorPainter p(ICON, ICON);
    PaintMug(p, {0, 0}, 1);
    return Finish("icon:beer", p);
}

// A puffy cloud holding a mug of beer: the picture over the start line.
SpritePtr CloudBeer() {
    VectorPainter p(256, 256);
    Shape cloud = Shape::Circle({78, 140}, 54)
                      .Union(Shape::Circle({128, 104}, 66))
                      .Union(Shape::Circle({184, 136}, 56))
                      .Union(Shape::RoundedRect({34, 130}, {222, 206}, 38));
    p.Fill(cloud.Grown(OUTLINE), SpritePalette::Outline());
    p.FillVerticalGradient(cloud, SpritePalette::White(), Hex("#DCE8F5"), 40, 206);
    Highlight(p, {104, 66}, {26, 10}, 0.7f);
    PaintMug(p, {78, 66}, 0.86f);
    return Finish("icon:cloud_beer", p);
}

// --- tintable UI shapes --------------------------------------------------------------------

SpritePtr Circle() {
    VectorPainter p(ICON, ICON);
    p.Fill(Shape::Circle({64, 64}, 62), SpritePalette::White());
    return Finish("ui:circle", p);
}

SpritePtr StickBase() {
    VectorPainter p(256, 256);
    Vec2 c(128, 128);
    p.Fill(Shape::Circle(c, 124), SpritePalette::White(0.16f));
    p.Fill(Shape::Circle(c, 125).Outline(3), Color{0, 0, 0, 0.28f});
    p.Fill(Shape::Circle(c, 119).Outline(8), SpritePalette::White(0.8f));
    return Finish("ui:stick_base", p);
}

SpritePtr StickKnob() {
    VectorPainter p(ICON, ICON);
    Vec2 c(64, 62);
    // The shadow is the same disc 4 pixels lower, ending at y = 122; the knob's centre is at 62
    // rather than 64 to make room for it.
    p.Fill(Shape::Circle(c + Vec2(0, 4), 56), Color{0, 0, 0, 0.25f});
    p.Fill(Shape::Circle(c, 56), [c](Vec2 q) {
        // Brightness falls with distance from a light spot up and left of the centre. The centre
        // is about 21 pixels away, giving v = 0.95; the farthest rim, at about 77, gives 0.81, so
        // the cap at 1 is not reached inside the disc.
        float t = std::min(glm::length(q - (c - Vec2(14, 16))) / 80.0f, 1.0f);
        float v = 1.0f - 0.2f * t;
        return Color{v, v, v, 1};
    });
    p.Fill(Shape::Circle(c, 55).Outline(3), Color{0, 0, 0, 0.3f});
    return Finish("ui:stick_knob", p);
}

// The face sits on a darker bottom edge; pressed, the face drops onto the edge. Both share
// one slicing so a button can swap between them.
constexpr float BUTTON = 96, BUTTON_RADIUS = 30;
// Every border is at least 34, which clears the side corners: they end at 2 + 30 = 32. A larger
// radius needs larger borders, or stretching would distort the curves.
const Vec4 BUTTON_BORDER{34, 42, 34, 34};

SpritePtr Button(bool pressed) {
    VectorPainter p{int(BUTTON), int(BUTTON)};
    // Raised, the face ends at 86 and shows 8 pixels of the edge, which ends at 94. Pressed, it
    // ends at 92 and shows 2. The gradient and the gloss line take the same offset so that they
    // travel with the face.
    float drop = pressed ? 6 : 0;
    p.Fill(Shape::RoundedRect({2, 10}, {BUTTON - 2, BUTTON - 2}, BUTTON_RADIUS), Color{0.6f, 0.6f, 0.6f, 1});
    Shape face = Shape::RoundedRect({2, 2 + drop}, {BUTTON - 2, BUTTON - 10 + drop}, BUTTON_RADIUS);
    float top = pressed ? 0.96f : 1.0f, bottom = pressed ? 0.9f : 0.9f;
    p.FillVerticalGradient(face, {top, top, top, 1}, {bottom, bottom, bottom, 1}, 2 + drop, BUTTON - 10 + drop);
    p.Fill(Shape::Capsule({BUTTON_RADIUS, 9 + drop}, {BUTTON - BUTTON_RADIUS, 9 + drop}, 2.5f),
           SpritePalette::White(pressed ? 0.25f : 0.6f));
    return Finish(pressed ? "ui:button_pressed" : "ui:button", p, BUTTON_BORDER);
}

SpritePtr Panel() {
    VectorPainter p(96, 96);
    p.Fill(Shape::RoundedRect({2, 2}, {94, 94}, 32), SpritePalette::White());
    // Corners of radius 32 inset by 2 end exactly at the 34-pixel border, so only straight parts
    // are stretched.
    return Finish("ui:panel", p, Vec4(34));
}

SpritePtr Pill() {
    VectorPainter p(66, 66);
    p.Fill(Shape::RoundedRect({1, 1}, {65, 65}, 32), SpritePalette::White());
    // The two 32-pixel borders leave a 2-pixel middle to stretch; the 64-pixel shape with radius
    // 32 is a full circle, so its ends stay round.
    return Finish("ui:pill", p, Vec4(32));
}

} // namespace

// The sprites listed here are painted afresh on each call, as nothing is cached; keep the result
// rather than calling repeatedly.
std::vector<SpritePtr> BuiltinSprites::DrawAll() {
    std::vector<SpritePtr> all{
        BottleFull(),
        BottleEmpty(),
        Coin(),
        Lock(),
        Face(),
        Medal("icon:medal_1", Hex("#FFE27A"), Hex("#E8A100"), Hex("#C07C00")),
        Medal("icon:medal_2", Hex("#F4F7FA"), Hex("#A9B3BF"), Hex("#86909C")),
        Medal("icon:medal_3", Hex("#F7B885"), Hex("#C47034"), Hex("#96501F")),
        PlaceBadge("icon:place_green", Hex("#86E05E"), Hex("#38A33A")),
        PlaceBadge("icon:place_red", Hex("#FF7E70"), Hex("#D8322E")),
        Pictogram("icon:play", PlayShape()),
        Pictogram("icon:next", NextShape()),
        Pictogram("icon:restart", RestartShape()),
        Pictogram("icon:home", HomeShape()),
        Pictogram("icon:pause", PauseShape()),
        Pictogram("icon:back", BackShape()),
        Pictogram("icon:gear", GearShape()),
        Hand(),
        Beer(),
        CloudBeer(),
        StickBase(),
        StickKnob(),
        Circle(),
        Button(false),
        Button(true),
        Panel(),
        Pill(),
    };
    for (SpritePtr& panel : StreetPanelSprites::DrawAll()) all.push_back(std::move(panel));
    return all;
}

} // namespace lurch::engine::ui
