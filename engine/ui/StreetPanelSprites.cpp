/*
 * Draws the street tiles from back to front: dark outline, sky gradient, sun or moon, houses,
 * street, then a pale rim. The index selects a sky and a variant, and the variant shifts the sun
 * or moon, the skyline and the house colours. Nothing is random, so an index gives the same
 * picture each time. The scenery is clipped to the frame before it is filled, so its shapes may
 * run past the edges. Coordinates are pixels with y down.
 */
#include "engine/ui/StreetPanelSprites.h"

#include <array>
#include <string>

#include "engine/ui/Shape.h"
#include "engine/ui/SpritePalette.h"
#include "engine/ui/VectorPainter.h"

namespace lurch::engine::ui {

using core::Color;
using core::Vec2;

namespace {

Color Hex(std::string_view rgb, float alpha = 1) { return SpritePalette::Hex(rgb, alpha); }

struct Sky {
    Color top, horizon;
    std::array<const char*, 4> houses; // facade colours, picked in turn
    Color window;
    bool night;
};

// Filled through Hex during static initialisation; Hex reads no other static object, so the order
// between source files does not matter.
const Sky SKIES[3] = {
    {Hex("#6FC3F0"), Hex("#FFE2A8"), {"#F6B8A0", "#A8D8C8", "#F7DE8F", "#C7B6E8"}, Hex("#DDF3FF"), false},
    {Hex("#5A4C8E"), Hex("#FF9C6E"), {"#C98AA5", "#8F7BB8", "#E6A27E", "#7D92B8"}, Hex("#FFD9A8"), false},
    {Hex("#0F1838"), Hex("#32457E"), {"#3C4770", "#4A3F6B", "#34566E", "#574A7A"}, Hex("#FFD45E"), true},
};

// Heights (of 160) of the five houses of each variant, so no two tiles of a sky look alike.
const int HEIGHTS[5][5] = {
    {62, 84, 56, 92, 70}, {88, 60, 76, 58, 96}, {54, 98, 66, 80, 60}, {76, 64, 100, 56, 82}, {94, 72, 58, 88, 66},
};

constexpr float S = StreetPanelSprites::SIZE;
constexpr float GROUND = 118; // top of the pavement

void SunOrMoon(VectorPainter& p, const Shape& frame, int sky, int variant) {
    Vec2 c(34 + 22 * float(variant), 34 + 6 * float(variant % 2));
    if (sky == 0) {
        p.Fill(Shape::Circle(c, 22).Intersect(frame), Hex("#FFF3B0", 0.45f));
        p.Fill(Shape::Circle(c, 15).Intersect(frame), Hex("#FFE066"));
    } else if (sky == 1) {
        Vec2 low(c.x, 84);
        p.Fill(Shape::Circle(low, 30).Intersect(frame), Hex("#FFB36B", 0.5f));
        p.Fill(Shape::Circle(low, 21).Intersect(frame), Hex("#FF7A45"));
    } else {
        // A crescent: the disc less a smaller one moved right and up.
        p.Fill(Shape::Circle(c, 14).Subtract(Shape::Circle(c + Vec2(7, -4), 12)).Intersect(frame), Hex("#FFF6D5"));
        for (int i = 0; i < 7; ++i) {
            // The remainders keep stars within x 10 to 149 and y 14 to 63; star 3 of variant 0
            // lands at (159 % 140 + 10, 93 % 50 + 14) = (29, 57).
            Vec2 star(float((i * 53 + variant * 29) % 140) + 10, float((i * 31 + variant * 17) % 50) + 14);
            p.Fill(Shape::Circle(star, 1.6f).Intersect(frame), SpritePalette::White(0.9f));
        }
    }
}

void Houses(VectorPainter& p, const Shape& frame, const Sky& sky, int variant) {
    const float width = S / 5;
    for (int i = 0; i < 5; ++i) {
        // Neighbours overlap by one pixel, so no sky shows between the walls: house 0 spans -2 to
        // 31 and house 1 starts at 30.
        float x0 = float(i) * width - 2, x1 = x0 + width + 1;
        float top = GROUND - float(HEIGHTS[variant][i]);
        // The wall reaches 4 below the pavement top; Street, drawn later, covers that strip.
        Shape house = Shape::RoundedRect({x0, top}, {x1, GROUND + 4}, 3).Intersect(frame);
        p.Fill(house, Hex(sky.houses[size_t((i + variant) % 4)]));
        p.Fill(Shape::RoundedRect({x0 - 1, top - 3}, {x1 + 1, top + 3}, 2).Intersect(frame), SpritePalette::Outline());
        // A house of height 62 has its top at 56 and gets rows at 68 and 86; the next, at 104,
        // fails the test because 116 is not below 110.
        for (float y = top + 12; y + 12 < GROUND - 8; y += 18)
            for (int col = 0; col < 2; ++col) {
                float wx = x0 + 7 + float(col) * 14;
                // At night only some windows are lit; by day all catch the sky.
                bool lit = !sky.night || (int(y) / 18 + col + i + variant) % 3 != 0;
                Color glass = lit ? sky.window : Hex("#1A2040");
                p.Fill(Shape::RoundedRect({wx, y}, {wx + 8, y + 10}, 1.5f).Intersect(frame), glass);
            }
        p.Fill(Shape::RoundedRect({x0 + 11, GROUND - 14}, {x0 + 21, GROUND + 2}, 2).Intersect(frame), Hex("#5B3A29"));
    }
}

void Street(VectorPainter& p, const Shape& frame) {
    p.Fill(Shape::RoundedRect({-4, GROUND}, {S + 4, GROUND + 8}, 1).Intersect(frame), Hex("#C9C2B8"));
    p.Fill(Shape::RoundedRect({-4, GROUND + 8}, {S + 4, GROUND + 11}, 1).Intersect(frame), Hex("#8A8378"));
    p.Fill(Shape::RoundedRect({-4, GROUND + 11}, {S + 4, S + 4}, 1).Intersect(frame), Hex("#4A4A55"));
    for (float x = 6; x < S; x += 34)
        p.Fill(Shape::RoundedRect({x, GROUND + 24}, {x + 18, GROUND + 28}, 2).Intersect(frame), Hex("#F2F2F2"));
}

SpritePtr Panel(int index) {
    // Index 7 gives sky 1 and variant 2, named "panel:street_8".
    int sky = index / 5, variant = index % 5;
    const Sky& look = SKIES[sky];
    VectorPainter p{int(S), int(S)};
    Shape outer = Shape::RoundedRect({2, 2}, {S - 2, S - 2}, 24);
    // Shrinking by 5 leaves a band of the dark outer shape visible as the border.
    Shape frame = outer.Grown(-5);
    p.Fill(outer, SpritePalette::Outline());
    p.FillVerticalGradient(frame, look.top, look.horizon, 6, GROUND);
    SunOrMoon(p, frame, sky, variant);
    Houses(p, frame, look, variant);
    Street(p, frame);
    p.Fill(frame.Outline(2), SpritePalette::White(0.35f));
    return Sprite::Whole("panel:street_" + std::to_string(index + 1), p.ToImage());
}

} // namespace

std::vector<SpritePtr> StreetPanelSprites::DrawAll() {
    std::vector<SpritePtr> out;
    for (int i = 0; i < COUNT; ++i) out.push_back(Panel(i));
    return out;
}

} // namespace lurch::engine::ui
