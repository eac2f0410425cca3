#include "engine/core/SceneDump.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {

constexpr int64_t STEPS_PER_UNIT = 10000; // 1 / QUANTUM
constexpr int64_t FULL_TURN = 360 * STEPS_PER_UNIT;

int64_t Quantise(double value) { return std::llround(value * double(STEPS_PER_UNIT)); }
double Unquantise(int64_t steps) { return double(steps) / double(STEPS_PER_UNIT); }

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
        int64_t lead = r[3] != 0 ? r[3] : r[0] != 0 ? r[0] : r[1] != 0 ? r[1] : r[2];
        if (lead < 0)
            for (auto& c : r) c = -c;
        for (int i = 0; i < 3; ++i) entry.euler[size_t(i)] = ((Quantise(e[i]) % FULL_TURN) + FULL_TURN) % FULL_TURN;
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
        for (int i = 0; i < 8; ++i) byte(uint8_t(uint64_t(v) >> (8 * i)));
    };
    for (const Entry& e : entries) {
        for (char c : e.path) byte(uint8_t(c));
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
