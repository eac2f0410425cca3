/*
 * Holds a material's shader and its named parameters, and makes new materials from colours, sky
 * settings or an existing one. Floats and colours sit in two separate lists searched from the
 * front, while "_Color" goes to the `color` field instead. The constructor gives each material an
 * id of its own, and Create, CreateSky and Clone all pass through it.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

namespace {
// Returns the list's end when the name is missing, which the callers test for. The const twin
// below serves the getters.
template <class V> auto FindParameter(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
template <class V> auto FindParameter(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
} // namespace

Material::Material(std::shared_ptr<Shader> s, std::string materialName)
    : name(std::move(materialName)), shader(s ? std::move(s) : Shader::Lit()), id(detail::NextAssetId()) {}

std::shared_ptr<Material> Material::Create(const core::Color& c, std::shared_ptr<Shader> s) {
    auto material = std::make_shared<Material>(std::move(s));
    material->color = c;
    return material;
}

std::shared_ptr<Material> Material::CreateSky(const core::Color& top, const core::Color& horizon,
                                              const core::Color& bottom) {
    auto material = std::make_shared<Material>(Shader::Sky(), "Sky");
    material->SetColor("_TopColor", top);
    material->SetColor("_HorizonColor", horizon);
    material->SetColor("_BottomColor", bottom);
    material->SetFloat("_Exponent", 1.6f);
    return material;
}

// Parameters are copied, but the shader and texture are shared with the original. The constructor
// covers shader and name only, so a new field in the class must be copied here as well.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(shader, name);
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->transparent = transparent;
    copy->doubleSided = doubleSided;
    copy->floats = floats;
    copy->colors = colors;
    return copy;
}

// Falls back to Lit just as the constructor does, so a null passed in never becomes the shader.
void Material::SetShader(std::shared_ptr<Shader> value) { shader = value ? std::move(value) : Shader::Lit(); }

// Overwrites an existing entry or adds one at the end, so a name occurs once: setting "_Speed" to
// 1 and then to 2 leaves a single entry of 2.
void Material::SetFloat(std::string_view parameter, float value) {
    if (auto it = FindParameter(floats, parameter); it != floats.end())
        it->second = value;
    else
        floats.emplace_back(std::string(parameter), value);
}

float Material::GetFloat(std::string_view parameter, float fallback) const {
    auto it = FindParameter(floats, parameter);
    return it != floats.end() ? it->second : fallback;
}

bool Material::HasFloat(std::string_view parameter) const { return FindParameter(floats, parameter) != floats.end(); }

void Material::SetColor(std::string_view parameter, const core::Color& value) {
    // Returning here keeps "_Color" out of the list, so Colors() does not contain it.
    if (parameter == "_Color") {
        color = value;
        return;
    }
    if (auto it = FindParameter(colors, parameter); it != colors.end())
        it->second = value;
    else
        colors.emplace_back(std::string(parameter), value);
}

core::Color Material::GetColor(std::string_view parameter, const core::Color& fallback) const {
    if (parameter == "_Color") return color;
    auto it = FindParameter(colors, parameter);
    return it != colors.end() ? it->second : fallback;
}

// "_Color" counts as present even if nobody set it, because the field has a value from the start.
bool Material::HasColor(std::string_view parameter) const {
    return parameter == "_Color" || FindParameter(colors, parameter) != colors.end();
}

} // namespace lurch::engine::render
