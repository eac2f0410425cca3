#include "engine/animation/HumanoidGetUpClips.h"

#include <array>
#include <string_view>

#include "engine/animation/ClipBuilder.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;
constexpr int POSES = 7;
using Row = std::array<float, POSES>;

// One channel through the key poses at `times`.
struct Keyed {
    ClipBuilder& b;
    const Row& times;
    ClipBuilder::Wave Through(const Row& values) const {
        std::vector<std::pair<float, float>> points;
        for (int i = 0; i < POSES; ++i) points.emplace_back(times[size_t(i)], values[size_t(i)]);
        return ClipBuilder::Keys(points);
    }
    void Rotate(std::string_view bone, Axis axis, const Row& degrees) const { b.Rotate(bone, axis, Through(degrees)); }
    void Offset(std::string_view bone, Axis axis, const Row& metres) const { b.Offset(bone, axis, Through(metres)); }
};

// Carries the model forward by `distance` while the window runs, and keeps the hips on their
// path through the world (`worldZ`, relative to where they lay) by taking that back off them.
void RootForward(ClipBuilder& b, const Keyed& k, const Row& worldZ, float distance, float start, float end) {
    const float length = b.Length();
    const float speed = distance / (W::WindowArea(1, start, end) * length);
    b.RootVelocity(Axis::Z, [=](float p) { return speed * W::Window(p, start, end); });
    const ClipBuilder::Wave path = k.Through(worldZ);
    b.Offset(H::HIPS, Axis::Z, [=](float p) { return path(p) - speed * length * W::WindowArea(p, start, end); });
}

// Arms wheeling for balance while he comes up.
void BalanceFlail(ClipBuilder& b, float start, float end, float circles) {
    for (bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f, turn = left ? 0.0f : 0.4f;
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::X,
                 [=](float p) { return 30 * W::Window(p, start, end) * W::Sin(p, circles, turn); });
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::Z,
                 [=](float p) { return side * 22 * W::Window(p, start, end) * W::Cos(p, circles, turn); });
    }
}

void Finish(ClipBuilder& b) {
    b.Parameter(HumanoidGetUpClips::STAND_UP_PROCESS, [](float) { return 1.0f; });
    b.Event(HumanoidGetUpClips::REGAIN_BALANCE_AT, HumanoidGetUpClips::REGAIN_BALANCE_EVENT);
}

} // namespace

std::shared_ptr<const AnimationClip> HumanoidGetUpClips::FaceDown() {
    ClipBuilder b("GetUpFaceDown", FACE_DOWN_LENGTH, false, 96);
    // Flat out; push up; hands and knees; one foot planted; a wobbly squat; up, rocking back.
    // The last pose is the idle's soft-kneed stance, which the layers below take over.
    static const Row T = {0, 0.15f, 0.35f, 0.55f, 0.72f, 0.86f, 1};
    const Keyed k{b, T};
    k.Rotate(H::HIPS, Axis::X, {90, 85, 60, 42, 22, 4, 2});
    k.Offset(H::HIPS, Axis::Y, {-0.72f, -0.62f, -0.43f, -0.35f, -0.22f, -0.06f, -0.03f});
    RootForward(b, k, {0, -0.02f, -0.10f, -0.15f, -0.16f, 0, 0.08f}, 0.08f, 0.75f, 1.0f);
    k.Rotate(H::SPINE, Axis::X, {0, -22, 10, 18, 14, -5, 2});
    k.Rotate(H::CHEST, Axis::X, {0, -18, 10, 14, 10, -4, 1});
    k.Rotate(H::NECK, Axis::X, {0, -10, -10, -8, -5, 0, 0});
    k.Rotate(H::HEAD, Axis::X, {-15, -25, -35, -25, -10, 6, 5});
    k.Rotate(H::HEAD, Axis::Y, {45, 30, 5, 0, 0, 0, 0}); // cheek on the tarmac, then looking up
    k.Rotate(H::LEFT_UPPER_LEG, Axis::X, {0, -5, -75, -60, -72, -20, -15});
    k.Rotate(H::LEFT_LOWER_LEG, Axis::X, {5, 60, 105, 105, 70, 36, 32});
    k.Rotate(H::LEFT_FOOT, Axis::X, {20, 10, -30, -30, -20, -16, -19});
    k.Rotate(H::RIGHT_UPPER_LEG, Axis::X, {0, -5, -75, -108, -75, -22, -15});
    k.Rotate(H::RIGHT_LOWER_LEG, Axis::X, {5, 50, 105, 105, 72, 38, 32});
    k.Rotate(H::RIGHT_FOOT, Axis::X, {20, 10, -30, -9, -20, -16, -19});
    k.Rotate(H::LEFT_UPPER_ARM, Axis::X, {15, -45, -78, -74, -50, -20, 3});
    k.Rotate(H::LEFT_UPPER_ARM, Axis::Z, {-30, -35, -12, -20, -55, -40, -7});
    k.Rotate(H::LEFT_LOWER_ARM, Axis::X, {-10, -35, -10, -15, -25, -20, -12});
    k.Rotate(H::RIGHT_UPPER_ARM, Axis::X, {15, -45, -78, -35, -45, -25, 3});
    k.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, {30, 35, 12, 65, 60, 45, 7});
    k.Rotate(H::RIGHT_LOWER_ARM, Axis::X, {-10, -35, -10, -30, -25, -20, -12});
    BalanceFlail(b, 0.5f, 0.95f, 7);
    Finish(b);
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidGetUpClips::FaceUp() {
    ClipBuilder b("GetUpFaceUp", FACE_UP_LENGTH, false, 96);
    // On his back; sits up, knees bent; rocks forward onto his feet, arms thrown forward; a
    // squat over his feet; up, wobbling and leaning back.
    static const Row T = {0, 0.2f, 0.4f, 0.55f, 0.72f, 0.86f, 1};
    const Keyed k{b, T};
    k.Rotate(H::HIPS, Axis::X, {-90, -78, -30, 18, 14, 2, 2});
    k.Offset(H::HIPS, Axis::Y, {-0.74f, -0.74f, -0.58f, -0.42f, -0.18f, -0.06f, -0.03f});
    RootForward(b, k, {0, 0.02f, 0.20f, 0.35f, 0.45f, 0.50f, 0.52f}, 0.52f, 0.5f, 1.0f);
    k.Rotate(H::SPINE, Axis::X, {0, 42, 35, 22, 12, -6, 2});
    k.Rotate(H::CHEST, Axis::X, {0, 30, 20, 15, 8, -4, 1});
    k.Rotate(H::HEAD, Axis::X, {15, 20, 10, -5, -8, 6, 5});
    k.Rotate(H::LEFT_UPPER_LEG, Axis::X, {0, -45, -90, -90, -56, -20, -15});
    k.Rotate(H::LEFT_LOWER_LEG, Axis::X, {5, 78, 115, 115, 80, 36, 32});
    k.Rotate(H::LEFT_FOOT, Axis::X, {0, 33, 10, -13, -16, -16, -19});
    k.Rotate(H::RIGHT_UPPER_LEG, Axis::X, {0, -40, -84, -88, -60, -18, -15});
    k.Rotate(H::RIGHT_LOWER_LEG, Axis::X, {5, 74, 110, 118, 84, 34, 32});
    k.Rotate(H::RIGHT_FOOT, Axis::X, {0, 34, 12, -16, -16, -16, -19});
    k.Rotate(H::LEFT_UPPER_ARM, Axis::X, {10, -60, -95, -60, -45, -20, 3});
    k.Rotate(H::LEFT_UPPER_ARM, Axis::Z, {-15, -10, -15, -50, -60, -40, -7});
    k.Rotate(H::LEFT_LOWER_ARM, Axis::X, {-20, -15, -10, -20, -25, -20, -12});
    k.Rotate(H::RIGHT_UPPER_ARM, Axis::X, {10, -60, -95, -60, -45, -20, 3});
    k.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, {15, 10, 15, 50, 60, 40, 7});
    k.Rotate(H::RIGHT_LOWER_ARM, Axis::X, {-20, -15, -10, -20, -25, -20, -12});
    BalanceFlail(b, 0.45f, 0.95f, 8);
    Finish(b);
    return b.Build();
}

} // namespace lurch::engine::animation
