/*
 * Reads a template field: null clears it, a string is loaded as a path, and anything else fails
 * with the old value left in place.
 */
#include "engine/core/TemplateRef.h"

namespace lurch::engine::core {

bool Codec<TemplateRef>::Read(TemplateRef& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return out = TemplateRef(), true;
    if (!v.IsString()) return c.Fail(detail::Mismatch("template path", v));
    std::string error;
    std::shared_ptr<const Template> loaded = Template::Load(v.AsString(), error);
    if (!loaded) return c.Fail(error);
    out = TemplateRef(std::move(loaded));
    return true;
}

} // namespace lurch::engine::core
