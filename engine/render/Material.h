#pragma once
// How a surface or a full-screen pass looks: a shader, a colour, a texture, and named float
// and colour parameters that scenes and game code set by the names the shader uses
// ("_Speed", "_EmissionColor"). Renderers hold materials shared: a change shows on every
// renderer that uses the material; Clone() for one that changes alone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace lurch::engine::render {

class Material {
public:
    // Null means Lit.
    explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string materialName = {});
    static std::shared_ptr<Material> Create(const core::Color& color, std::shared_ptr<Shader> shader = nullptr);
    static std::shared_ptr<Material> CreateSky(const core::Color& top, const core::Color& horizon,
                                               const core::Color& bottom);
    std::shared_ptr<Material> Clone() const;

    std::string name;
    core::Color color{1, 1, 1, 1}; // "_Color"
    std::shared_ptr<Texture> mainTexture; // "_MainTex"; null: white
    bool transparent = false; // blended, drawn after opaque surfaces, far to near
    bool doubleSided = false; // back faces drawn too (awnings, leaves, flags)

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    void SetShader(std::shared_ptr<Shader> value);

    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter, float fallback = 0) const;
    bool HasFloat(std::string_view parameter) const;
    // "_Color" is `color`.
    void SetColor(std::string_view parameter, const core::Color& value);
    core::Color GetColor(std::string_view parameter, const core::Color& fallback = {0, 0, 0, 1}) const;
    bool HasColor(std::string_view parameter) const;

    const std::vector<std::pair<std::string, float>>& Floats() const { return floats; }
    const std::vector<std::pair<std::string, core::Color>>& Colors() const { return colors; }

    uint64_t Id() const { return id; }

private:
    std::shared_ptr<Shader> shader;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, core::Color>> colors;
    uint64_t id;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
// Materials in data: a registered name, or made in place:
//   {"color": "#E8A33D", "shader": "Lit", "texture": "bricks", "transparent": false,
//    "doubleSided": false, "_EmissionColor": [1, 0.8, 0.3], "_FlatShading": 1}
// Keys starting with "_" are parameters: a number sets a float, a colour sets a colour.
template <> struct Codec<std::shared_ptr<render::Material>> {
    static std::string Name() { return "material"; }
    static bool Read(std::shared_ptr<render::Material>& out, const Value& v, ReadContext& c);
    static Value Write(const std::shared_ptr<render::Material>& in, WriteContext& c);
};
} // namespace lurch::engine::core
