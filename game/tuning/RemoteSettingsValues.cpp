/*
 * Expands one list of tuning values into setters, a class-wide reset and reflection entries, so a
 * value added to that list gets all three. A write, direct or reflected, goes through the same
 * setter, which ends in the value's parse. The reset touches only the class-wide state shared by
 * every instance; mirrors and instance lists keep what they held.
 */
#include "game/tuning/RemoteSettingsValues.h"

#include "game/entities/Entities.h"
#include "game/entities/components/Tags.h"

namespace lurch::game::tuning {

// The mirror is copied from FIELD because value has been moved from by then. The parse result is
// dropped, since a failure travels through TuningFailure.
#define LURCH_TUNING_SETTER(Type, property, FIELD, MIRROR, parse) \
    void RemoteSettingsValues::property(Type value) {             \
        FIELD = std::move(value);                                 \
        MIRROR = FIELD;                                           \
        (void)parse();                                            \
    }
LURCH_TUNING_VALUES(LURCH_TUNING_SETTER)
#undef LURCH_TUNING_SETTER

void RemoteSettingsValues::RemoteSettingsHandled() {
    // The event sits on a fresh entity, so raising it leaves existing entities unchanged.
    engine::ecs::World& world = entities::Entities::World();
    world.Get<Lurchway::Components::RemoteSettingsUpdated>(world.NewEntity());
}

float RemoteSettingsValues::FloatSafeParse(const Text& input) { return tuning::FloatSafeParse(input); }

void RemoteSettingsValues::ResetClassWide() {
#define LURCH_TUNING_RESET(Type, property, FIELD, MIRROR, parse) FIELD = Type{};
    LURCH_TUNING_VALUES(LURCH_TUNING_RESET)
#undef LURCH_TUNING_RESET
    PARSED_LEVELS.reset();
    PARSED_BARRIERS.reset();
    PARSED_LEVELS_DIFFICULTY.reset();
    PARSED_LEVELS3.reset();
    PARSED_POLICEMANS.reset();
}

namespace {
// The instance copies are shown to inspectors as plain lists (absent stays absent).
template <class T> std::optional<std::vector<T>> Shown(const std::shared_ptr<std::vector<T>>& list) {
    // An empty list stays an empty list; only a null pointer becomes nullopt.
    if (!list) return std::nullopt;
    return *list;
}
} // namespace

void RemoteSettingsValues::Describe(engine::core::TypeBuilder<RemoteSettingsValues>& type) {
    using Self = RemoteSettingsValues;
// Lambdas pick between the getter and setter, which share one name. Writing the property stores,
// mirrors and parses; writing the MIRROR field changes that one instance only and never reaches
// the class-wide value.
#define LURCH_TUNING_DESCRIBE(Type, property, FIELD, MIRROR, parse)                                   \
    type.Property(                                                                                    \
        #property, [](const Self& self) { return self.property(); },                                  \
        [](Self& self, Type value) { self.property(std::move(value)); });                             \
    type.Field(#MIRROR, &Self::MIRROR);
    LURCH_TUNING_VALUES(LURCH_TUNING_DESCRIBE)
#undef LURCH_TUNING_DESCRIBE
    type.ReadOnlyProperty("parsed_levels", [](const Self& self) { return Shown(self.parsed_levels); })
        .ReadOnlyProperty("parsed_barriers", [](const Self& self) { return Shown(self.parsed_barriers); })
        .ReadOnlyProperty("parsed_levels_difficulty", [](const Self& self) { return Shown(self.parsed_levels_difficulty); })
        .ReadOnlyProperty("parsed_levels3", [](const Self& self) { return Shown(self.parsed_levels3); })
        .ReadOnlyProperty("parsed_policemans", [](const Self& self) { return Shown(self.parsed_policemans); })
        .Field("onLevelsParsed", &Self::onLevelsParsed)
        .Field("onBarriersParsed", &Self::onBarriersParsed);
    type.Method("RemoteSettingsHandled", &Self::RemoteSettingsHandled);
}

} // namespace lurch::game::tuning
