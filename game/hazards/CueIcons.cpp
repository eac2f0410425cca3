#include "game/hazards/CueIcons.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/Silhouette.h"

namespace lurch::game::hazards {

using engine::core::Color;
using engine::core::Vec2;
using engine::render::Silhouette;

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;
// Near-black rim and light fills: far apart in luminance, so they part in greyscale too.
constexpr Color RIM{0.08f, 0.08f, 0.095f, 1};
constexpr Color AMBER{1.0f, 0.76f, 0.10f, 1};
constexpr Color GOLD{1.0f, 0.84f, 0.29f, 1};
constexpr Color SILVER{0.95f, 0.96f, 0.97f, 1};

std::shared_ptr<engine::render::Mesh> Finish(const Silhouette& sign, std::string_view name) {
    return sign.Build(std::string(name), CueIcons::OUTLINE, RIM);
}

} // namespace

std::shared_ptr<engine::render::Mesh> CueIcons::Chevron() {
    // Two arrow heads pointing along +X: the icon turns them the way its car drives.
    Silhouette sign;
    for (float x : {-0.25f, 0.25f})
        sign.AddPolygon({{x - 0.30f, 0.42f}, {x - 0.02f, 0.42f}, {x + 0.30f, 0.0f}, {x - 0.02f, -0.42f},
                         {x - 0.30f, -0.42f}, {x + 0.02f, 0.0f}},
                        AMBER);
    return Finish(sign, CHEVRON);
}

std::shared_ptr<engine::render::Mesh> CueIcons::Bell() {
    Silhouette sign;
    // The bell's profile, right half from the lip up to the crown, mirrored for the left.
    const std::vector<Vec2> right = {{0.38f, -0.22f}, {0.32f, -0.13f}, {0.26f, -0.01f}, {0.23f, 0.13f},
                                     {0.19f, 0.25f},  {0.12f, 0.32f},  {0.0f, 0.35f}};
    std::vector<Vec2> body = right;
    for (auto it = right.rbegin() + 1; it != right.rend(); ++it) body.push_back({-it->x, it->y});
    sign.AddPolygon(body, GOLD);
    sign.AddCircle({0, 0.39f}, 0.07f, GOLD, 12);                    // the knob it hangs from
    sign.AddBar({-0.43f, -0.25f}, {0.43f, -0.25f}, 0.09f, GOLD);   // the flared lip
    sign.AddCircle({0, -0.37f}, 0.085f, GOLD, 14);                  // the clapper
    for (float from : {-25.0f, 155.0f}) sign.AddArc({0, 0.02f}, 0.58f, 0.06f, from, from + 50, GOLD, 6); // ringing
    sign.AddDetail({{-0.31f, -0.12f}, {0.31f, -0.12f}, {0.29f, -0.07f}, {-0.29f, -0.07f}}, RIM); // a cast band
    return Finish(sign, BELL);
}

std::shared_ptr<engine::render::Mesh> CueIcons::Whistle() {
    Silhouette sign;
    const Vec2 chamber(-0.16f, -0.08f);
    sign.AddCircle(chamber, 0.27f, SILVER, 24);
    // The mouthpiece, level with the top of the chamber and blown from the right.
    sign.AddPolygon({{-0.16f, -0.02f}, {0.45f, -0.02f}, {0.50f, 0.03f}, {0.50f, 0.14f}, {0.45f, 0.19f}, {-0.16f, 0.19f}},
                    SILVER);
    sign.AddCircle({-0.40f, 0.14f}, 0.09f, SILVER, 14); // the ring for the lanyard
    // Three strokes of a shrill blast rising from the slot.
    sign.AddBar({-0.05f, 0.31f}, {-0.11f, 0.45f}, 0.06f, SILVER);
    sign.AddBar({0.07f, 0.31f}, {0.07f, 0.47f}, 0.06f, SILVER);
    sign.AddBar({0.19f, 0.31f}, {0.25f, 0.45f}, 0.06f, SILVER);
    sign.AddDetail({{-0.04f, 0.10f}, {0.14f, 0.10f}, {0.14f, 0.19f}, {-0.04f, 0.19f}}, RIM); // the slot
    std::vector<Vec2> pea, hole;
    for (int i = 0; i < 12; ++i) {
        const float a = TWO_PI * float(i) / 12;
        pea.push_back(chamber + 0.09f * Vec2(std::cos(a), std::sin(a)));
        hole.push_back(Vec2(-0.40f, 0.14f) + 0.04f * Vec2(std::cos(a), std::sin(a)));
    }
    sign.AddDetail(pea, RIM);
    sign.AddDetail(hole, RIM);
    return Finish(sign, WHISTLE);
}

void CueIcons::Register() {
    static const auto chevron = Chevron(), bell = Bell(), whistle = Whistle();
    engine::render::RenderAssets::Register(std::string(CHEVRON), chevron);
    engine::render::RenderAssets::Register(std::string(BELL), bell);
    engine::render::RenderAssets::Register(std::string(WHISTLE), whistle);
}

} // namespace lurch::game::hazards
