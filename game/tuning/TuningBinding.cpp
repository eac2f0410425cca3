#include "game/tuning/TuningBinding.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace lurch::engine::core {
using game::tuning::TuningBinding;

bool Codec<TuningBinding>::Read(TuningBinding& out, const Value& v, ReadContext& c) {
    if (!v.IsMap()) return c.Fail(detail::Mismatch("binding", v));
    TuningBinding binding;
    const Value* target = nullptr;
    std::string component;
    for (const auto& [key, item] : v.Members()) {
        std::string* text = key == "m_FieldPath"   ? &binding.m_FieldPath
                            : key == "m_RSKeyName" ? &binding.m_RSKeyName
                            : key == "m_Type"      ? &binding.m_Type
                            : key == "component"   ? &component
                                                   : nullptr;
        if (key == "m_Target") {
            target = &item;
        } else if (!text) {
            return c.Fail("no member '" + key + "' in TuningBinding");
        } else if (!Codec<std::string>::Read(*text, item, c)) {
            return c.Fail("'" + key + "': " + c.error);
        }
    }
    if (target && !target->IsNull()) {
        if (!c.resolver) return c.Fail("references cannot be resolved here");
        std::string error;
        Object* found = c.resolver->Resolve(
            *target,
            [&](SceneObject& o) -> Object* {
                if (component.empty() || component == "SceneObject") return &o;
                for (auto& each : o.Components())
                    if (each->TypeName() == component) return each.get();
                return nullptr;
            },
            error);
        if (!found) return c.Fail("'m_Target': " + (error.empty() ? "no " + component : error));
        binding.m_Target.Reset(found);
    }
    out = std::move(binding);
    return true;
}

Value Codec<TuningBinding>::Write(const TuningBinding& in, WriteContext& c) {
    Value out = Value::Map();
    Object* target = in.m_Target.Get();
    out.Set("m_Target", target && c.writer ? c.writer->Write(target) : Value());
    if (target && !dynamic_cast<SceneObject*>(target)) out.Set("component", std::string(target->TypeName()));
    out.Set("m_FieldPath", in.m_FieldPath);
    out.Set("m_RSKeyName", in.m_RSKeyName);
    out.Set("m_Type", in.m_Type);
    return out;
}

} // namespace lurch::engine::core
