/*
 * Registers a body part's name, group and renderer with the reflection builder.
 */
#include "engine/puppet/BodyPart.h"

namespace lurch::engine::puppet {

void Describe(core::TypeBuilder<BodyPart>& t) {
    t.Field("name", &BodyPart::name).Field("group", &BodyPart::group).Field("renderer", &BodyPart::renderer);
}

} // namespace lurch::engine::puppet
