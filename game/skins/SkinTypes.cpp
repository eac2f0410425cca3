/*
 * Gathers the skins' registrations into one call: the component types go into the global type
 * registry, then SkinLooks adds its own entries. A new component type of the skins belongs in the
 * same list.
 */
#include "game/skins/SkinTypes.h"

#include "engine/core/Reflect.h"
#include "game/skins/RandomHat.h"
#include "game/skins/SkinItem.h"
#include "game/skins/SkinLooks.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinPreviewView.h"
#include "game/skins/SkinsMenuView.h"

namespace lurch::game::skins {

void RegisterSkinTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<SkinManager>();
    registry.Register<SkinsMenuView>();
    registry.Register<SkinItem>();
    registry.Register<SkinPreviewView>();
    registry.Register<RandomHat>();
    SkinLooks::Register();
}

} // namespace lurch::game::skins
