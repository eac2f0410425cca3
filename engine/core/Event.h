#pragma once
// A listener list. Code adds callbacks; scene files add persistent listeners (a component's
// method by name, resolved through Reflect), which run first, in scene order. Listeners added
// or removed while the event fires take effect on the next Invoke.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace lurch::engine::core {

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    // Fixed arguments from the scene; without them the event's own arguments are passed.
    bool hasFixedArgs = false;
    std::vector<Value> fixedArgs;
};

namespace detail {
void InvokePersistentCall(const PersistentCall& call, const std::vector<Value>& eventArgs);
}

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners.push_back({nextId, std::make_shared<Listener>(std::move(listener))});
        return nextId++;
    }
    void RemoveListener(int id) { std::erase_if(listeners, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners.clear(); }
    void AddPersistentCall(PersistentCall call) { persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent; }
    void ClearPersistentCalls() { persistent.clear(); }
    bool HasListeners() const { return !listeners.empty() || !persistent.empty(); }
    int ListenerCount() const { return int(listeners.size() + persistent.size()); }

    void Invoke(Args... args) const {
        if (!persistent.empty()) {
            std::vector<Value> values;
            if constexpr ((std::is_constructible_v<Value, Args> && ...)) values = {Value(args)...};
            std::vector<PersistentCall> calls = persistent;
            for (const PersistentCall& call : calls) detail::InvokePersistentCall(call, values);
        }
        std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot) (*e.fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners;
    std::vector<PersistentCall> persistent;
    int nextId = 1;
};

} // namespace lurch::engine::core
