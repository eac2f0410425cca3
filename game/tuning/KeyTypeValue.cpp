/*
 * Reads a row's value text as bool, int or float afresh on each call, without consulting the row's
 * type text, and describes the three texts for reflection.
 */
#include "game/tuning/KeyTypeValue.h"

namespace lurch::game::tuning {

bool KeyTypeValue::GetBool() const { return value && *value == "true"; }

std::int32_t KeyTypeValue::GetInt() const { return IntSafeParse(value); }

float KeyTypeValue::GetFloat() const { return FloatSafeParse(value); }

void Describe(engine::core::TypeBuilder<KeyTypeValue>& type) {
    type.Field("key", &KeyTypeValue::key).Field("type", &KeyTypeValue::type).Field("value", &KeyTypeValue::value);
}

} // namespace lurch::game::tuning
