#include "game/tuning/RemoteSettingsBinder.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/TuningFailure.h"

namespace lurch::game::tuning {
using engine::core::Format;
using engine::core::Log;
using engine::core::Value;
using engine::services::RemoteSettings;

namespace {

// The value a binding writes: the offline entry as its type reads it, or the service's value
// with that as the default. False for a type name that is none of the four.
bool ValueFor(const TuningBinding& binding, const RemoteSettings* online, Value& out) {
    const std::string& key = binding.m_RSKeyName;
    const KeyTypeValue entry = OfflineRemoteSettings::FindKeyTypeValue(key);
    if (binding.m_Type == OfflineRemoteSettings::BOOL_TYPE) {
        bool value = entry.GetBool();
        out = online ? online->GetBool(key, value) : value;
    } else if (binding.m_Type == OfflineRemoteSettings::FLOAT_TYPE) {
        float value = OfflineRemoteSettings::FloatSafeParse(entry.value);
        out = online ? online->GetFloat(key, value) : value;
    } else if (binding.m_Type == OfflineRemoteSettings::INT_TYPE) {
        int value = OfflineRemoteSettings::IntSafeParse(entry.value);
        out = online ? online->GetInt(key, value) : value;
    } else if (binding.m_Type == OfflineRemoteSettings::STRING_TYPE) {
        Text value = online ? online->GetString(key, entry.value) : entry.value;
        out = value ? Value(*value) : Value();
    } else {
        return false;
    }
    return true;
}

} // namespace

void RemoteSettingsBinder::Start() {
    (void)RunPass();
    if (RemoteSettings* service = RemoteSettings::CurrentOrNull())
        subscription = service->OnValuesUpdated([this] { (void)RunPass(); });
}

void RemoteSettingsBinder::OnDestroy() { subscription.Reset(); }

TuningPassResult RemoteSettingsBinder::RunPass() {
    lastPass = Pass();
    return lastPass;
}

TuningPassResult RemoteSettingsBinder::Pass() {
    TuningPassResult result;
    const RemoteSettings* service = RemoteSettings::CurrentOrNull();
    result.offlineTablePublished = bool(OfflineRemoteSettings::globalArray);
    if (!result.offlineTablePublished)
        Log::Warning("Tuning pass on " + GetSceneObject().Path() +
                     " before the offline table was published: keys the service lacks get no offline value");
    // A listener of a parse may touch the list; the pass keeps to the one it began with.
    const std::vector<TuningBinding> list = bindings;
    for (size_t i = 0; i < list.size(); ++i) {
        const TuningBinding& binding = list[i];
        const bool offline =
            OfflineRemoteSettings::FORCE_OFFLINE || !service || !service->HasKey(binding.m_RSKeyName);
        if (binding.m_RSKeyName.empty() || !binding.m_Target || binding.m_FieldPath.empty()) {
            ++result.skipped;
            continue;
        }
        Value value;
        if (!ValueFor(binding, offline ? nullptr : service, value)) {
            Log::Warning(Format("Tuning binding {0} ('{1}' -> {2}) has type '{3}', which is none of bool, float, int, "
                                "string; it is skipped",
                                std::to_string(i), binding.m_RSKeyName, binding.m_FieldPath, binding.m_Type));
            ++result.skipped;
            continue;
        }
        TuningFailure::Scope scope;
        engine::core::ReflectResult written = engine::core::Reflect::SetMember(*binding.m_Target, binding.m_FieldPath, value);
        std::string error = !written ? written.message : scope.Failure().value_or(std::string());
        if (!error.empty()) {
            Log::Error(error);
            result.stoppedAt = int(i);
            result.stoppedKey = binding.m_RSKeyName;
            result.stoppedMember = binding.m_FieldPath;
            result.error = std::move(error);
            return result;
        }
        ++result.applied;
        if (!offline) ++result.fromRemote;
    }
    result.complete = true;
    Log::Info(Format("Tuning pass: {0} values set, {1} from the remote service, {2} from the offline table",
                     std::to_string(result.applied), std::to_string(result.fromRemote),
                     std::to_string(result.applied - result.fromRemote)));
    if (onComplete.HasListeners()) onComplete.Invoke();
    return result;
}

void RemoteSettingsBinder::Describe(engine::core::TypeBuilder<RemoteSettingsBinder>& type) {
    type.Field("onComplete", &RemoteSettingsBinder::onComplete).Field("bindings", &RemoteSettingsBinder::bindings);
}

} // namespace lurch::game::tuning
