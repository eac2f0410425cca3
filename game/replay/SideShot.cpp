/*
 * Works out a camera stand that frames two paths from the side. Frame bounds the points with a
 * sphere, picks a horizontal direction across the line between the two, backs off until the sphere
 * fits the view, and then lets the wall probe shorten that distance on either side.
 */
#include "game/replay/SideShot.h"

#include <algorithm>
#include <cmath>

namespace lurch::game::replay {

using engine::core::Vec3;

namespace {

constexpr float DEG = 3.14159265358979f / 180;

Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

Vec3 Mean(const std::vector<Vec3>& points) {
    Vec3 sum(0.0f);
    for (const Vec3& p : points) sum += p;
    return points.empty() ? sum : sum / float(points.size());
}

} // namespace

SideShot SideShot::Frame(const std::vector<Vec3>& runner, const std::vector<Vec3>& culprit, float fieldOfView,
                         float aspect, const Vec3& preferred, const WallProbe& walls) {
    std::vector<Vec3> all = runner;
    all.insert(all.end(), culprit.begin(), culprit.end());
    if (all.empty()) all.push_back(preferred);
    Vec3 low = all.front(), high = all.front();
    for (const Vec3& p : all) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 centre = (low + high) * 0.5f;
    float radius = 0;
    for (const Vec3& p : all) radius = std::max(radius, glm::length(p - centre));
    radius += MARGIN;

    // Across the line between the two, so both are seen side by side; the runner's own path
    // when the culprit sits on top of him or is unknown.
    Vec3 line = culprit.empty() ? Vec3(0.0f) : Flat(Mean(culprit) - Mean(runner));
    if (glm::length(line) < 0.3f && runner.size() > 1) line = Flat(runner.back() - runner.front());
    // The last resort keeps the vector's length above zero, since it is normalized next.
    if (glm::length(line) < 0.3f) line = Vec3(0, 0, 1);
    Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), glm::normalize(line)));
    if (glm::dot(side, Flat(preferred - centre)) < 0) side = -side;

    const float halfHeight = std::max(fieldOfView, 1.0f) * 0.5f * DEG;
    const float halfWidth = std::atan(std::tan(halfHeight) * std::max(aspect, 0.1f));
    // A sphere fits a cone when the distance is radius over the sine of the half angle, so the
    // narrower of the two angles decides. A radius of 2 at a half angle of 30 degrees needs 4.
    const float distance = std::max(radius / std::sin(std::min(halfHeight, halfWidth)), MIN_DISTANCE);

    auto from = [&](const Vec3& across) {
        const Vec3 direction = glm::normalize(across * std::cos(ELEVATION * DEG) + Vec3(0, std::sin(ELEVATION * DEG), 0));
        float reach = distance;
        if (walls)
            if (std::optional<float> wall = walls(centre, direction, distance)) reach = std::max(*wall - 0.3f, 0.0f);
        // The probe starts at the centre, so a wall pulls the camera in towards the target and it
        // never passes beyond the wall.
        return SideShot{centre + direction * reach, centre, reach};
    };
    // The preferred side unless a wall stands there and the other side is clearer.
    const SideShot first = from(side);
    if (first.distance >= distance) return first;
    const SideShot second = from(-side);
    // On a tie the preferred side wins.
    return second.distance > first.distance ? second : first;
}

} // namespace lurch::game::replay
