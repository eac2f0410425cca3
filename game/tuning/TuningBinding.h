#pragma once
// One line of the binder's list: which member of which object to fill from which key, read as
// which type ("bool", "float", "int" or "string", exactly).
//
// In a scene file the target is a path plus, like a listener, the component to fill:
//   {"m_Target": "/Tuning", "component": "RemoteSettingsValues",
//    "m_FieldPath": "man_speed_walk", "m_RSKeyName": "man_speed_walk", "m_Type": "float"}
// Without "component" the target is the scene object itself.
#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"

namespace lurch::game::tuning {

struct TuningBinding {
    engine::core::Ref<engine::core::Object> m_Target;
    std::string m_FieldPath; // member name, chained with "."
    std::string m_RSKeyName; // key in the remote service and in the offline table
    std::string m_Type;
};

} // namespace lurch::game::tuning

namespace lurch::engine::core {
template <> struct Codec<game::tuning::TuningBinding> {
    static std::string Name() { return "TuningBinding"; }
    static bool Read(game::tuning::TuningBinding& out, const Value& v, ReadContext& c);
    static Value Write(const game::tuning::TuningBinding& in, WriteContext& c);
};
} // namespace lurch::engine::core
