/*
 * Turns the runtime's objects into records of whole numbers, then folds those records into one
 * hash or prints them as JSON. Both public calls start from the same collecting step, and Write
 * prints the hash of the very records it lists, so the two cannot disagree. Floats become steps of
 * 1/10000 first; sign choice, angle wrapping and hashing work on the steps, and only printing
 * turns them back.
 */
#include "engine/core/SceneDump.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {

constexpr int64_t STEPS_PER_UNIT = 10000; // 1 / QUANTUM
constexpr int64_t FULL_TURN = 360 * STEPS_PER_UNIT;

// NaN and infinities come only from a fault elsewhere (a bad scene, a physics blow-up). They
// get steps of their own, so the hash shows them, and the arithmetic on steps stays defined:
// NaN is the one value without a negative, the two infinities are each other's negatives.
constexpr int64_t NOT_A_NUMBER = std::numeric_limits<int64_t>::min();
constexpr int64_t BEYOND = std::numeric_limits<int64_t>::max();
constexpr double LARGEST_STEPS = 9.2e18; // below 2^63, where llround stops being defined

// Rounds to the nearest step, so 0.12346 becomes 1235. The limits are tested first because llround
// has no defined result beyond the int64 range.
int64_t Quantise(double value) {
    if (std::isnan(value)) return NOT_A_NUMBER;
    double steps = value * double(STEPS_PER_UNIT);
    if (steps >= LARGEST_STEPS) return BEYOND;
    if (steps <= -LARGEST_STEPS) return -BEYOND;
    return std::llround(steps);
}

// Negating the smallest int64 overflows, so the NaN marker passes through unchanged.
int64_t Negate(int64_t steps) { return steps == NOT_A_NUMBER ? steps : -steps; }

// A C++ remainder keeps the sign of the dividend, hence the addition: -90 degrees is -900000
// steps, plus 3600000 gives 2700000, or 270. 360 comes out as 0.
int64_t WithinTurn(int64_t steps) {
    if (steps == NOT_A_NUMBER) return steps;
    return ((steps % FULL_TURN) + FULL_TURN) % FULL_TURN;
}

// Non-finite values come out as JSON null.
double Unquantise(int64_t steps) {
    if (steps == NOT_A_NUMBER) return std::numeric_limits<double>::quiet_NaN();
    if (steps == BEYOND || steps == -BEYOND)
        return steps > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return double(steps) / double(STEPS_PER_UNIT);
}

struct Entry {
    std::string path;
    bool active;
    bool activeInHierarchy;
    std::array<int64_t, 3> position;
    std::array<int64_t, 4> rotation; // x, y, z, w
    std::array<int64_t, 3> euler;
};

std::vector<Entry> Collect(const Runtime& runtime) {
    std::vector<Entry> entries;
    for (SceneObject* object : runtime.AllObjects()) {
        const Transform& t = object->GetTransform();
        Vec3 p = t.Position();
        Quat q = t.Rotation();
        Vec3 e = QuatToEuler(q);
        Entry entry{object->Path(), object->ActiveSelf(), object->ActiveInHierarchy(),
                    {Quantise(p.x), Quantise(p.y), Quantise(p.z)},
                    {Quantise(q.x), Quantise(q.y), Quantise(q.z), Quantise(q.w)},
                    {}};
        auto& r = entry.rotation;
        // Picks the first non-zero of w, x, y, z to fix the sign. A half turn has w = 0, which
        // cannot tell q from -q: (0, -1, 0, 0) flips to (0, 1, 0, 0). Testing steps rather than
        // floats makes a w of 1e-9 count as zero.
        int64_t lead = r[3] != 0 ? r[3] : r[0] != 0 ? r[0] : r[1] != 0 ? r[1] : r[2];
        if (lead < 0)
            for (auto& c : r) c = Negate(c);
        for (int i = 0; i < 3; ++i) entry.euler[size_t(i)] = WithinTurn(Quantise(e[i]));
        entries.push_back(std::move(entry));
    }
    return entries;
}

uint64_t HashEntries(const std::vector<Entry>& entries) {
    uint64_t hash = 14695981039346656037ull;
    auto byte = [&](uint8_t b) {
        hash ^= b;
        hash *= 1099511628211ull;
    };
    auto word = [&](int64_t v) {
        // Lowest byte first by shifting, so the hash does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) byte(uint8_t(uint64_t(v) >> (8 * i)));
    };
    for (const Entry& e : entries) {
        for (char c : e.path) byte(uint8_t(c));
        // Ends the path, so its last characters cannot be mistaken for the flags that follow.
        byte(0);
        byte(uint8_t(e.active));
        byte(uint8_t(e.activeInHierarchy));
        for (int64_t v : e.position) word(v);
        for (int64_t v : e.rotation) word(v);
    }
    return hash;
}

} // namespace

uint64_t SceneDump::Hash(const Runtime& runtime) { return HashEntries(Collect(runtime)); }

std::string SceneDump::Write(const Runtime& runtime) {
    std::vector<Entry> entries = Collect(runtime);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(HashEntries(entries)));
    nlohmann::ordered_json out;
    out["objects"] = entries.size();
    out["hash"] = hex;
    // Set explicitly so that a run without objects prints an empty list, not null.
    out["entries"] = nlohmann::ordered_json::array();
    for (const Entry& e : entries) {
        nlohmann::ordered_json item;
        item["path"] = e.path;
        item["active"] = e.active;
        item["activeInHierarchy"] = e.activeInHierarchy;
        for (int64_t v : e.position) item["position"].push_back(Unquantise(v));
        for (int64_t v : e.rotation) item["rotation"].push_back(Unquantise(v));
        for (int64_t v : e.euler) item["euler"].push_back(Unquantise(v));
        out["entries"].push_back(std::move(item));
    }
    return out.dump(2) + "\n";
}

} // namespace lurch::engine::core
