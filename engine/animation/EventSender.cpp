/*
 * Calls the method an event names on the components that have it, in two passes: collect
 * references to the matches, then invoke them in turn, so a receiver can change the component list
 * without upsetting the loop.
 */
#include "engine/animation/EventSender.h"

#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace lurch::engine::animation {

int EventSender::Send(core::SceneObject& target, const AnimationEvent& event, const std::string& source) {
    // A receiver may add or remove components; call the ones present now, if they survive.
    std::vector<core::Ref<core::Component>> receivers;
    for (auto& component : target.Components()) {
        const core::TypeInfo* type = component->Type();
        if (!component->IsDestroyPending() && type && type->FindMethod(event.function)) receivers.emplace_back(component.get());
    }
    std::vector<core::Value> args;
    // An empty argument means a call with no parameters, not one null parameter.
    if (!event.argument.Empty()) args.push_back(event.argument.value);
    for (auto& receiver : receivers) {
        if (!receiver) continue;
        core::ReflectResult result = core::Reflect::Invoke(*receiver, event.function, args);
        if (!result) core::Log::Error(source + ": event " + event.function + ": " + result.message);
    }
    // Counts matches, including those whose call failed.
    return int(receivers.size());
}

} // namespace lurch::engine::animation
