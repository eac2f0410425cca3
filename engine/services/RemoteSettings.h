#pragma once
// The values of the remote-settings service as the game sees them: a key test, four typed reads
// with defaults and a notification that new values arrived. Main thread only; whatever fetches
// the values (RemoteSettingsFetcher) hands them over here. The last one made is the current one
// while it lives, so components find it without a reference in the scene.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Value.h"

namespace lurch::engine::services {

// Key -> bool, integer, float or text.
using RemoteValues = std::map<std::string, core::Value, std::less<>>;

class RemoteSettings {
public:
    // Keeps a listener registered while it lives; safe to outlive the settings.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();
        void Reset();

    private:
        friend class RemoteSettings;
        Subscription(std::weak_ptr<core::Event<>> list, int listenerId) : event(std::move(list)), id(listenerId) {}
        std::weak_ptr<core::Event<>> event;
        int id = 0;
    };

    RemoteSettings();
    ~RemoteSettings();
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    static RemoteSettings* CurrentOrNull();

    bool HasKey(std::string_view key) const;
    // The held value, or the default when the key is missing. A value of another kind (text
    // where a number is read, a fraction read as an integer, beyond 32 bits) is logged and
    // gives the default too.
    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;

    // How the typed reads take a held value: nothing when it is of another kind. A check of
    // an answer before it is used reads it the same way.
    static std::optional<bool> ReadBool(const core::Value& value);
    static std::optional<int> ReadInt(const core::Value& value);
    static std::optional<float> ReadFloat(const core::Value& value);
    static std::optional<std::string> ReadString(const core::Value& value);

    // Takes a new set of values from `source` (a URL or the cache file, for messages). Raises
    // the notification when they differ from the held ones; returns whether they did.
    bool Replace(RemoteValues values, std::string source);
    const RemoteValues& Values() const { return values; }
    const std::string& Source() const { return source; }

    [[nodiscard]] Subscription OnValuesUpdated(std::function<void()> listener);

private:
    const core::Value* Find(std::string_view key) const;
    void Mismatch(std::string_view key, const core::Value& value, std::string_view wanted) const;

    RemoteValues values;
    std::string source;
    std::shared_ptr<core::Event<>> updated;
    RemoteSettings* previous;
};

} // namespace lurch::engine::services
