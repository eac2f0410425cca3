#pragma once
// Fills the tuning store from the remote-settings service, key by key, with the offline table
// as the fallback (or as the only source when offline mode is forced). One pass before its
// first frame, one more each time the service reports new values; onComplete after every pass
// that got through all bindings.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/services/RemoteSettings.h"
#include "game/tuning/TuningBinding.h"

namespace lurch::game::tuning {

// How a pass went. A pass that stops leaves the values written before it in place.
struct TuningPassResult {
    bool complete = false;
    int applied = 0;    // bindings written
    int fromRemote = 0; // of them, with the service's value
    int skipped = 0;    // incomplete bindings and unknown types
    int stoppedAt = -1; // index of the binding that stopped the pass
    std::string stoppedKey;
    std::string stoppedMember;
    std::string error; // the message logged for it
    bool offlineTablePublished = false; // the offline table was there when the pass ran
};

class RemoteSettingsBinder : public engine::core::Component {
    LURCH_TYPE(RemoteSettingsBinder)
public:
    engine::core::Event<> onComplete;
    std::vector<TuningBinding> bindings;

    void Start() override;
    void OnDestroy() override;

    // One pass over the bindings against the current remote-settings service (none: every key
    // is missing there).
    TuningPassResult RunPass();
    // How the latest pass went (for tools and inspection; nothing in the game reads it).
    const TuningPassResult& LastPass() const { return lastPass; }

private:
    TuningPassResult Pass();

    engine::services::RemoteSettings::Subscription subscription;
    TuningPassResult lastPass;
};

} // namespace lurch::game::tuning
