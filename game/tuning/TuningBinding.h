#pragma once
// One line of the binder's list: which member of which object to fill from which key, read as
// which type ("bool", "float", "int" or "string", exactly). In a scene file:
//   {"m_Target": "/Tuning#RemoteSettingsValues", "m_FieldPath": "man_speed_walk",
//    "m_RSKeyName": "man_speed_walk", "m_Type": "float"}
// ("#Type" picks the component; without it the target is the scene object itself).
#include <string>

#include "engine/core/Reflect.h"

namespace lurch::game::tuning {

struct TuningBinding {
    engine::core::Ref<engine::core::Object> m_Target;
    std::string m_FieldPath; // member name, chained with "."
    std::string m_RSKeyName; // key in the remote service and in the offline table
    std::string m_Type;
};

void Describe(engine::core::TypeBuilder<TuningBinding>& type);

} // namespace lurch::game::tuning
