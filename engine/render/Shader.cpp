/*
 * Makes the shader objects materials refer to: three built-in ones, each created on first use and
 * shared from then on, and image effects made from source text or a content file. Find tries the
 * built-in names first and takes anything else as a content path. Each Shader object gets an id of
 * its own, and nothing is compiled here.
 */
#include "engine/render/Shader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/ContentRoot.h"
#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

Shader::Shader(ShaderKind k, std::string n, std::string fragmentSource)
    : kind(k), name(std::move(n)), source(std::move(fragmentSource)), id(detail::NextAssetId()) {}

const std::shared_ptr<Shader>& Shader::Lit() {
    static const auto shader = std::make_shared<Shader>(ShaderKind::Lit, "Lit");
    return shader;
}

const std::shared_ptr<Shader>& Shader::Unlit() {
    static const auto shader = std::make_shared<Shader>(ShaderKind::Unlit, "Unlit");
    return shader;
}

const std::shared_ptr<Shader>& Shader::Sky() {
    static const auto shader = std::make_shared<Shader>(ShaderKind::Sky, "Sky");
    return shader;
}

std::shared_ptr<Shader> Shader::CreateImageEffect(std::string shaderName, std::string fragmentSource) {
    return std::make_shared<Shader>(ShaderKind::ImageEffect, std::move(shaderName), std::move(fragmentSource));
}

std::shared_ptr<Shader> Shader::LoadImageEffect(std::string_view contentPath, std::string& error) {
    // Only successful loads are stored: a path that failed is tried again on the next call, while
    // a loaded one keeps its first source for the rest of the run. The std::less<> comparator lets
    // find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> loaded;
    if (auto it = loaded.find(contentPath); it != loaded.end()) return it->second;
    std::filesystem::path file;
    if (!core::ContentRoot::Resolve(contentPath, file, error)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read shader " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto shader = CreateImageEffect(std::string(contentPath), text.str());
    loaded.emplace(std::string(contentPath), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName, std::string& error) {
    if (shaderName == "Lit") return Lit();
    if (shaderName == "Unlit") return Unlit();
    if (shaderName == "Sky") return Sky();
    auto shader = LoadImageEffect(shaderName, error);
    // The loader's reason is kept at the end, since a misspelt built-in name also ends up here as
    // a missing file.
    if (!shader) error = "shader '" + std::string(shaderName) + "' is not Lit, Unlit or Sky, and as a file: " + error;
    return shader;
}

} // namespace lurch::engine::render
