/*
 * Copies each counter's reading into the tagged texts by looking it up in a shared string table.
 */
#include "game/entities/systems/FPSCounterOutputSystem.h"

#include "engine/ui/Text.h"

namespace lurch::game::entities::systems {

// The index is the reading itself, so 7 gives "07", 60 gives "60" and 300 gives "300". The
// function-local static is filled once and then shared by all callers.
const FPSCounterOutputSystem::Strings& FPSCounterOutputSystem::StringsFrom00To300() {
    static const Strings table = [] {
        Strings built;
        for (int n = 0; n <= FPSCounterSystem::MAX_FPS; ++n) built[n] = (n < 10 ? "0" : "") + std::to_string(n);
        return built;
    }();
    return table;
}

void FPSCounterOutputSystem::Init(engine::ecs::World& world) {
    fpsCounters = &world.GetFilter<Inc<FPSCounterComponent>>();
    texts = &world.GetFilter<Inc<UITextComponent, FPSCounterTag>>();
    // Builds the table now, so that the first Run does not pay for it.
    StringsFrom00To300();
}

void FPSCounterOutputSystem::Run() {
    const Strings& strings = StringsFrom00To300();
    for (std::size_t c : fpsCounters->Walk()) {
        const int fps = fpsCounters->Get1(c)._currentFPS;
        // The reading indexes the array directly, so anything outside 0 to 300 is skipped and the
        // texts keep what they showed.
        if (fps < 0 || fps > FPSCounterSystem::MAX_FPS) continue;
        for (std::size_t t : texts->Walk())
            if (engine::ui::Text* text = texts->Get1(t).textMesh.Get())
                // Assigning an equal string keeps its buffer: nothing is allocated per frame.
                if (text->text != strings[fps]) text->text = strings[fps];
    }
}

} // namespace lurch::game::entities::systems
