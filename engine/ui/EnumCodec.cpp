/*
 * Converts between enum values and names by position in a name table, so value 2 is the third
 * name. Reading also accepts an in-range integer, and a failed read leaves `out` untouched.
 */
#include "engine/ui/EnumCodec.h"

namespace lurch::engine::ui::detail {

bool ReadNamedEnum(int& out, const core::Value& v, core::ReadContext& c, std::string_view typeName,
                   std::span<const char* const> names) {
    if (v.IsString()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (v.AsString() == names[i]) return out = int(i), true;
        std::string known;
        for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
        return c.Fail("unknown " + std::string(typeName) + " '" + v.AsString() + "' (one of: " + known + ")");
    }
    if (v.IsInt()) {
        int64_t n = v.AsInt();
        if (n >= 0 && n < int64_t(names.size())) return out = int(n), true;
        return c.Fail(std::string(typeName) + " value " + v.Describe() + " is out of range");
    }
    return c.Fail(core::detail::Mismatch(std::string(typeName) + " name", v));
}

// An empty result marks a value outside the table, such as 5 with three names;
// NamedEnumCodec::Write then stores the number.
std::string_view NameOfEnumValue(int value, std::span<const char* const> names) {
    return value >= 0 && size_t(value) < names.size() ? names[size_t(value)] : "";
}

} // namespace lurch::engine::ui::detail
