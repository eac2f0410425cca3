/*
 * Holds a map of typed values and serves it through checked reads. Each typed Get looks its key up
 * with Find and passes the value to the matching Read function; a missing key gives the default
 * silently, a value of the wrong kind gives it with a warning from Mismatch. Replace swaps the
 * whole map and then tells the listeners, which stay registered through their Subscription
 * handles.
 */
#include "engine/services/RemoteSettings.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace lurch::engine::services {
using core::Format;
using core::Log;
using core::Value;

namespace {
RemoteSettings* current = nullptr;
} // namespace

std::optional<bool> RemoteSettings::ReadBool(const Value& v) {
    if (v.IsBool()) return v.AsBool();
    return std::nullopt;
}

std::optional<int> RemoteSettings::ReadInt(const Value& v) {
    if (!v.IsNumber()) return std::nullopt;
    double n = v.AsNumber();
    // A double without a fraction counts as whole: 3.0 reads as 3, while 3.5 gives nothing. NaN
    // fails here because it equals nothing, not even itself.
    bool whole = v.IsInt() || std::floor(n) == n;
    // The range is tested before the casts, so 3000000000 and the infinities give nothing instead
    // of a wrapped number.
    if (whole && n >= double(std::numeric_limits<int>::min()) && n <= double(std::numeric_limits<int>::max()))
        return int(v.IsInt() ? v.AsInt() : std::int64_t(n));
    return std::nullopt;
}

std::optional<float> RemoteSettings::ReadFloat(const Value& v) {
    // A finite double such as 1e39 is beyond float, and converting it would be undefined, so it is
    // refused first.
    if (v.IsNumber() && std::isfinite(v.AsNumber()) && std::fabs(v.AsNumber()) <= double(std::numeric_limits<float>::max()))
        return float(v.AsNumber());
    return std::nullopt;
}

std::optional<std::string> RemoteSettings::ReadString(const Value& v) {
    if (v.IsString()) return v.AsString();
    return std::nullopt;
}

RemoteSettings::Subscription::Subscription(Subscription&& other) noexcept
    : event(std::move(other.event)), id(other.id) {
    // The source is left empty, so its destructor cannot remove the listener that now belongs to
    // this handle.
    other.event.reset();
}

RemoteSettings::Subscription& RemoteSettings::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is removed first; otherwise it would stay registered with no
        // handle left to remove it.
        Reset();
        event = std::move(other.event);
        id = other.id;
        other.event.reset();
    }
    return *this;
}

RemoteSettings::Subscription::~Subscription() { Reset(); }

void RemoteSettings::Subscription::Reset() {
    // Once the settings are gone the lock yields null and there is nothing to remove. Clearing the
    // pointer afterwards makes a second Reset do nothing.
    if (auto list = event.lock()) list->RemoveListener(id);
    event.reset();
}

RemoteSettings::RemoteSettings() : updated(std::make_shared<core::Event<>>()), previous(current) { current = this; }

RemoteSettings::~RemoteSettings() {
    if (current == this) current = previous;
}

RemoteSettings* RemoteSettings::CurrentOrNull() { return current; }

const Value* RemoteSettings::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool RemoteSettings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void RemoteSettings::Mismatch(std::string_view key, const Value& value, std::string_view wanted) const {
    Log::Warning(Format("Remote setting '{0}' from {1} is {2}, not {3}; using the default", key, source,
                        value.Describe(), wanted));
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (std::optional<bool> read = ReadBool(*v)) return *read;
    Mismatch(key, *v, "a bool");
    return defaultValue;
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (std::optional<int> read = ReadInt(*v)) return *read;
    Mismatch(key, *v, "a 32-bit whole number");
    return defaultValue;
}

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (std::optional<float> read = ReadFloat(*v)) return *read;
    Mismatch(key, *v, "a number");
    return defaultValue;
}

std::optional<std::string> RemoteSettings::GetString(std::string_view key, std::optional<std::string> defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (std::optional<std::string> read = ReadString(*v)) return read;
    Mismatch(key, *v, "text");
    return defaultValue;
}

bool RemoteSettings::Replace(RemoteValues newValues, std::string newSource) {
    // Taken over even when the values turn out equal, so messages name the latest source.
    source = std::move(newSource);
    if (newValues == values) return false;
    values = std::move(newValues);
    // Raised after the new map is in place, so listeners that read a key get the new value.
    updated->Invoke();
    return true;
}

RemoteSettings::Subscription RemoteSettings::OnValuesUpdated(std::function<void()> listener) {
    int id = updated->AddListener(std::move(listener));
    return Subscription(updated, id);
}

} // namespace lurch::engine::services
