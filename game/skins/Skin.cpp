/*
 * Binds the fields of a skin record to the names under which scene data fills them; renaming one
 * breaks that link.
 */
#include "game/skins/Skin.h"

namespace lurch::game::skins {

void Describe(engine::core::TypeBuilder<Skin>& t) {
    t.Field("id", &Skin::id)
        .Field("mesh", &Skin::mesh)
        .Field("material", &Skin::material)
        .Field("humanoidAvatar", &Skin::humanoidAvatar)
        .Field("hats", &Skin::hats)
        .Field("previewHat", &Skin::previewHat);
}

} // namespace lurch::game::skins
