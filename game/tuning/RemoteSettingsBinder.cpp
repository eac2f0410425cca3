/*
 * Copies tuning values into their targets by walking the bindings in list order. For each one Pass
 * picks the source, ValueFor builds the value with the offline entry as default, and
 * Reflect::SetMember writes it; a failed write, or a failure reported while writing, ends the
 * pass. Start runs the first pass and subscribes to later updates, so the offline table should be
 * published before this component starts. RunPass keeps the latest result.
 */
#include "game/tuning/RemoteSettingsBinder.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/TuningFailure.h"
#include "game/tuning/TuningText.h"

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
    // The binding's type decides how the text is read; the type stored in the offline row is not
    // compared with it.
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
        // An absent text is written as an empty Value, which keeps it distinct from a text of
        // length zero.
        out = value ? Value(*value) : Value();
    } else {
        return false;
    }
    return true;
}

// Wording for the log only: it has to be kept in step with what the parse functions really fall
// back to.
const char* FallbackShown(const std::string& type) {
    if (type == OfflineRemoteSettings::FLOAT_TYPE) return "1";
    if (type == OfflineRemoteSettings::INT_TYPE) return "0";
    if (type == OfflineRemoteSettings::BOOL_TYPE) return "false";
    return "absent";
}

// The offline value keeps its fallback where the offline table cannot give one, as the game
// must stay playable, but a missing row or an unreadable value is a fault of the file that the
// designers have to hear of.
void WarnOfOfflineFallback(size_t index, const TuningBinding& binding) {
    const std::string& key = binding.m_RSKeyName;
    const std::string& type = binding.m_Type;
    const KeyTypeValue entry = OfflineRemoteSettings::FindKeyTypeValue(key);
    // An absent key tells a missing row from a row with a bad value. Rows that ParseCSV left
    // unread have no key either, so they are reported as missing.
    if (!entry.key) {
        Log::Warning(Format("The offline table has no row '{0}' (binding {1}); the {2} reads as {3}", key,
                            std::to_string(index), type, FallbackShown(type)));
        return;
    }
    const std::string value = entry.value.value_or("");
    const char* problem = nullptr;
    // Tests the text again because the value already read cannot show a fallback: a bool of false
    // may come from "false" or from "yes". String bindings have no such test.
    if (type == OfflineRemoteSettings::FLOAT_TYPE && !ParseInvariantFloat(value)) problem = "is not a number";
    if (type == OfflineRemoteSettings::INT_TYPE && !ParseInvariantInt(value)) problem = "is not a 32-bit whole number";
    if (type == OfflineRemoteSettings::BOOL_TYPE && value != "true" && value != "false") problem = "is neither true nor false";
    if (problem)
        Log::Warning(Format("Offline row '{0}': the value \"{1}\" {2}; the {3} reads as {4}", key, value, problem, type,
                            FallbackShown(type)));
}

} // namespace

void RemoteSettingsBinder::Start() {
    (void)RunPass();
    // Without a service the first pass has still run, from the offline table alone, and no later
    // pass is triggered from here.
    if (RemoteSettings* service = RemoteSettings::CurrentOrNull())
        subscription = service->OnValuesUpdated([this] { (void)RunPass(); });
}

// The callback holds a bare this, so the subscription must not outlive the component.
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
        // Decided per key: one pass can mix both sources, and a key the service lacks is offline
        // even when the service is there.
        const bool offline =
            OfflineRemoteSettings::FORCE_OFFLINE || !service || !service->HasKey(binding.m_RSKeyName);
        // Incomplete bindings are counted and passed over without a log line; they do not stop the
        // pass or keep it from being complete.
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
        // Without a table every key would warn; the one warning above says why.
        if (result.offlineTablePublished) WarnOfOfflineFallback(i, binding);
        // The scope has to be open before SetMember, because writing a text can run a parse whose
        // failure is reported to the running pass and not returned. It lives for one binding, so a
        // failure is blamed on the right key.
        TuningFailure::Scope scope;
        engine::core::ReflectResult written = engine::core::Reflect::SetMember(*binding.m_Target, binding.m_FieldPath, value);
        std::string error = !written ? written.message : scope.Failure().value_or(std::string());
        if (!error.empty()) {
            Log::Error(Format("Tuning pass stopped at binding {0} (key '{1}', member '{2}'): {3}; the bindings after it "
                              "are not applied",
                              std::to_string(i), binding.m_RSKeyName, binding.m_FieldPath, error));
            // Values from earlier bindings stay written, complete stays false and onComplete is
            // not raised.
            result.stoppedAt = int(i);
            result.stoppedKey = binding.m_RSKeyName;
            result.stoppedMember = binding.m_FieldPath;
            result.error = std::move(error);
            return result;
        }
        ++result.applied;
        // Counts keys the service has, so the offline share in the log is the rest: 50 applied
        // with 12 remote gives 38.
        if (!offline) ++result.fromRemote;
    }
    result.complete = true;
    Log::Info(Format("Tuning pass: {0} values set, {1} from the remote service, {2} from the offline table",
                     std::to_string(result.applied), std::to_string(result.fromRemote),
                     std::to_string(result.applied - result.fromRemote)));
    // Listeners run before RunPass stores the result, so LastPass still describes the previous
    // pass during this call.
    if (onComplete.HasListeners()) onComplete.Invoke();
    return result;
}

void RemoteSettingsBinder::Describe(engine::core::TypeBuilder<RemoteSettingsBinder>& type) {
    type.Field("onComplete", &RemoteSettingsBinder::onComplete).Field("bindings", &RemoteSettingsBinder::bindings);
}

} // namespace lurch::game::tuning
