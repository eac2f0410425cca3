#pragma once
// Which program a material draws with. Meshes use the built-in Lit or Unlit shaders, the
// background the built-in Sky; full-screen passes may use image-effect shaders written as
// content. The renderer adds the version line (GL 3.3 core or GLES 3.0) when it compiles.
//
// An image-effect fragment shader gets these declared for it and writes `fragColor`:
//   in vec2 uv;                      // 0..1 over the camera's picture, v = 0 at the bottom
//   out vec4 fragColor;
//   uniform sampler2D _MainTex;      // the picture so far
//   uniform vec4 _MainTex_TexelSize; // 1/width, 1/height, width, height
//   uniform float _Time;             // real seconds since the run started
// and declares its own parameters: `uniform float _Speed;` is fed from the material's float
// "_Speed", `uniform vec4 _Tint;` from its colour "_Tint".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lurch::engine::render {

enum class ShaderKind { Lit, Unlit, Sky, ImageEffect };

class Shader {
public:
    // Lit: "_Color", "_MainTex", "_EmissionColor", "_FlatShading" (1: per-face normals).
    static const std::shared_ptr<Shader>& Lit();
    // Unlit: "_Color", "_MainTex"; no light, no shadow, still fogged.
    static const std::shared_ptr<Shader>& Unlit();
    // Sky: "_TopColor", "_HorizonColor", "_BottomColor", "_Exponent" (how fast the top colour
    // gives way to the horizon), "_SunGlow" (a halo around the sun, 0 for none).
    static const std::shared_ptr<Shader>& Sky();

    static std::shared_ptr<Shader> CreateImageEffect(std::string name, std::string fragmentSource);
    // A fragment-shader file under the content root, read once per path.
    static std::shared_ptr<Shader> LoadImageEffect(std::string_view contentPath, std::string& error);
    // "Lit", "Unlit", "Sky", or a content path loaded as an image effect.
    static std::shared_ptr<Shader> Find(std::string_view name, std::string& error);

    Shader(ShaderKind kind, std::string name, std::string fragmentSource = {});

    ShaderKind Kind() const { return kind; }
    const std::string& Name() const { return name; }
    const std::string& FragmentSource() const { return source; }
    uint64_t Id() const { return id; }

private:
    ShaderKind kind;
    std::string name;
    std::string source;
    uint64_t id;
};

} // namespace lurch::engine::render
