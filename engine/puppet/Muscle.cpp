/*
 * Registers the settings of one muscle with reflection under their field names, the nested props
 * and gains among them.
 */
#include "engine/puppet/Muscle.h"

namespace lurch::engine::puppet {

void Describe(core::TypeBuilder<Muscle>& t) {
    t.Field("name", &Muscle::name)
        .Field("rigidbody", &Muscle::rigidbody)
        .Field("target", &Muscle::target)
        .Field("parent", &Muscle::parent)
        .Field("props", &Muscle::props)
        .Field("gains", &Muscle::gains);
}

} // namespace lurch::engine::puppet
