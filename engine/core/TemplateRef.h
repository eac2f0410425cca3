#pragma once
// A component field that names a template file: `"carTemplate": "content/templates/car.json"`.
// Reading the field parses the template (or takes it from the cache), so a bad path fails the
// scene load that sets it, not the first spawn.
#include <memory>
#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Template.h"

namespace lurch::engine::core {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> loaded) : asset(std::move(loaded)) {}

    const Template* Get() const { return asset.get(); }
    const Template& operator*() const { return *asset; }
    const Template* operator->() const { return asset.get(); }
    explicit operator bool() const { return bool(asset); }
    // The content path it was read from; empty when unset.
    std::string Path() const { return asset ? asset->Path() : std::string(); }
    const std::shared_ptr<const Template>& Shared() const { return asset; }

private:
    std::shared_ptr<const Template> asset;
};

template <> struct Codec<TemplateRef> {
    static std::string Name() { return "template"; }
    static bool Read(TemplateRef& out, const Value& v, ReadContext& c);
    static Value Write(const TemplateRef& in, WriteContext&) { return in ? Value(in.Path()) : Value(); }
};

} // namespace lurch::engine::core
