// Reading and writing render assets in scene data (the codecs declared beside each asset).
#include <string>

#include "engine/core/Codec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace lurch::engine::core {

using render::Material;
using render::Mesh;
using render::RenderAssets;
using render::RenderTexture;
using render::Texture;

namespace {

// Reads one map entry and, on failure, puts its key before the message the inner codec left in
// c.error, so a bad radius is reported as "radius: ..." and the reader of the scene data can find
// the entry.
template <class T> bool ReadKey(T& out, const Value& v, std::string_view key, ReadContext& c) {
    if (Codec<T>::Read(out, v, c)) return true;
    return c.Fail(std::string(key) + ": " + c.error);
}

// Collects the keys into a local description and sets `out` only at the end, so a bad entry leaves
// the caller's mesh as it was.
bool ReadPrimitive(std::shared_ptr<Mesh>& out, const Value& v, ReadContext& c) {
    const Value* kind = v.Find("primitive");
    if (!kind || !kind->IsString())
        return c.Fail("a mesh written as a map needs \"primitive\": box, plane, cylinder, capsule, sphere or cone");
    auto type = render::Primitives::TypeFromName(kind->AsString());
    if (!type) return c.Fail("unknown primitive '" + kind->AsString() + "' (box, plane, cylinder, capsule, sphere, cone)");
    render::PrimitiveDesc desc;
    desc.type = *type;
    // The plane's own default has to be set before the loop, so that a "size" key can still
    // replace it. A plane written without one is 10 by 10 with no height.
    if (desc.type == render::PrimitiveType::Plane) desc.size = {10, 0, 10};
    for (const auto& [key, value] : v.Members()) {
        bool ok = true;
        // Already handled above; without this skip it would be refused as an unknown key at the
        // end of the chain.
        if (key == "primitive") continue;
        if (key == "size") {
            // A plane's size may be written [x, z].
            if (desc.type == render::PrimitiveType::Plane && value.IsList() && value.Items().size() == 2) {
                // For a plane, [4, 6] becomes the size {4, 0, 6}. A plane's size of another
                // length, and every other shape, goes through the three-component read below.
                Vec2 xz(0.0f);
                ok = ReadKey(xz, value, key, c);
                desc.size = {xz.x, 0, xz.y};
            } else {
                ok = ReadKey(desc.size, value, key, c);
            }
        } else if (key == "radius") {
            ok = ReadKey(desc.radius, value, key, c);
        } else if (key == "height") {
            ok = ReadKey(desc.height, value, key, c);
        } else if (key == "segments") {
            ok = ReadKey(desc.segments, value, key, c);
        } else if (key == "rings") {
            ok = ReadKey(desc.rings, value, key, c);
        } else if (key == "flat") {
            ok = ReadKey(desc.flat, value, key, c);
        } else {
            // An unknown key is an error, so a misspelt "radius" stops the read and is named in
            // the message, where ignoring it would silently keep the default.
            return c.Fail("unknown mesh key '" + key + "' (primitive, size, radius, height, segments, rings, flat)");
        }
        if (!ok) return false;
    }
    out = render::Primitives::Shared(desc);
    return true;
}

// Makes a new material on each call, so two equal maps give two separate materials. Keys not
// written keep the defaults of Material, and a failure part way drops the unfinished object
// without touching `out`.
bool ReadMaterialMap(std::shared_ptr<Material>& out, const Value& v, ReadContext& c) {
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : v.Members()) {
        bool ok = true;
        if (key == "name") {
            ok = ReadKey(material->name, value, key, c);
        } else if (key == "color") {
            ok = ReadKey(material->color, value, key, c);
        } else if (key == "shader") {
            std::string shaderName, error;
            ok = ReadKey(shaderName, value, key, c);
            if (ok) {
                // ReadKey covers only the reading of the name. A failed lookup gives its reason in
                // `error`, so the key is put in front by hand here.
                auto shader = render::Shader::Find(shaderName, error);
                if (!shader) return c.Fail("shader: " + error);
                material->SetShader(std::move(shader));
            }
        } else if (key == "texture") {
            ok = ReadKey(material->mainTexture, value, key, c);
        } else if (key == "transparent") {
            ok = ReadKey(material->transparent, value, key, c);
        } else if (key == "doubleSided") {
            ok = ReadKey(material->doubleSided, value, key, c);
        } else if (!key.empty() && key[0] == '_') {
            // The kind of the value picks the kind of parameter: `_Name: 0.5` is set as a float,
            // and whatever is not a number is tried as a colour. A single number is therefore
            // never taken for a grey colour.
            if (value.IsNumber()) {
                material->SetFloat(key, float(value.AsNumber()));
            } else {
                Color color;
                // Read directly and not through ReadKey, because the colour codec's message alone
                // would not tell that a number is accepted too.
                if (!Codec<Color>::Read(color, value, c))
                    return c.Fail(key + ": a parameter is a number (float) or a colour; " + c.error);
                material->SetColor(key, color);
            }
        } else {
            return c.Fail("unknown material key '" + key +
                          "' (name, color, shader, texture, transparent, doubleSided, or a parameter starting with _)");
        }
        if (!ok) return false;
    }
    out = std::move(material);
    return true;
}

// The callers must have checked that `v` is a string, since the kind is not tested here. `find`
// takes the name and returns a pointer that is null when nothing is registered; in that case `out`
// is left alone. `what` only words the message.
template <class T, class Find> bool ReadByName(std::shared_ptr<T>& out, const Value& v, ReadContext& c, Find find,
                                               const char* what) {
    if (auto found = find(v.AsString())) {
        out = std::move(found);
        return true;
    }
    return c.Fail(std::string("no ") + what + " is registered as '" + v.AsString() + "'");
}

} // namespace

// Null is a valid value that clears the reference, so it succeeds. For a string, registered meshes
// are looked up before the primitive names: a mesh registered as "box" is the one that "box"
// gives.
bool Codec<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return out.reset(), true;
    if (v.IsMap()) return ReadPrimitive(out, v, c);
    if (!v.IsString()) return c.Fail(detail::Mismatch("mesh name or primitive", v));
    if (auto found = RenderAssets::FindMesh(v.AsString())) {
        out = std::move(found);
        return true;
    }
    // A bare primitive name is wrapped as a one-key map, so "plane" gets the same default size as
    // the map form. Testing the name first lets an unknown one fall through to the message that
    // covers both possibilities.
    if (render::Primitives::TypeFromName(v.AsString()))
        return ReadPrimitive(out, Value::Map({{"primitive", v.AsString()}}), c);
    return c.Fail("no mesh is registered as '" + v.AsString() +
                  "' and it is not a primitive (box, plane, cylinder, capsule, sphere, cone)");
}

// Saves just the name that RenderAssets gives for the mesh, or null for an empty pointer. The keys
// of a map the mesh was read from are not written back.
Value Codec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& in, WriteContext&) {
    return in ? Value(RenderAssets::NameOf(in)) : Value();
}

// A string must name a registered material, with no fallback such as meshes have; a map describes
// a new one in place.
bool Codec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return out.reset(), true;
    if (v.IsMap()) return ReadMaterialMap(out, v, c);
    if (!v.IsString()) return c.Fail(detail::Mismatch("material name or map", v));
    return ReadByName(out, v, c, [](std::string_view n) { return RenderAssets::FindMaterial(n); }, "material");
}

Value Codec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& in, WriteContext&) {
    return in ? Value(RenderAssets::NameOf(in)) : Value();
}

// Textures have no map form, so anything but null or a string is a mismatch.
bool Codec<std::shared_ptr<Texture>>::Read(std::shared_ptr<Texture>& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return out.reset(), true;
    if (!v.IsString()) return c.Fail(detail::Mismatch("texture name", v));
    return ReadByName(out, v, c, [](std::string_view n) { return RenderAssets::FindTexture(n); }, "texture");
}

Value Codec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& in, WriteContext&) {
    return in ? Value(RenderAssets::NameOf(in)) : Value();
}

// A string refers to a registered render texture, while each read of a map creates another one.
bool Codec<std::shared_ptr<RenderTexture>>::Read(std::shared_ptr<RenderTexture>& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return out.reset(), true;
    if (v.IsString())
        return ReadByName(out, v, c, [](std::string_view n) { return RenderAssets::FindRenderTexture(n); },
                          "render texture");
    if (!v.IsMap()) return c.Fail(detail::Mismatch("render texture name or map", v));
    // These stand for keys that are left out: a map with only a width of 512 gives 512x256.
    int width = 256, height = 256;
    std::string name;
    for (const auto& [key, value] : v.Members()) {
        bool ok = true;
        if (key == "width") {
            ok = ReadKey(width, value, key, c);
        } else if (key == "height") {
            ok = ReadKey(height, value, key, c);
        } else if (key == "name") {
            ok = ReadKey(name, value, key, c);
        } else {
            return c.Fail("unknown render texture key '" + key + "' (width, height, name)");
        }
        if (!ok) return false;
    }
    // Checked after the loop, when both sides are known in whatever order they were written, and
    // before the texture is built. Both limits are allowed: 1 passes, 0 and negative sizes fail.
    if (width < 1 || height < 1 || width > RenderTexture::MAX_SIZE || height > RenderTexture::MAX_SIZE)
        return c.Fail("render texture size " + std::to_string(width) + "x" + std::to_string(height) +
                      " is outside 1.." + std::to_string(RenderTexture::MAX_SIZE));
    out = std::make_shared<RenderTexture>(width, height, std::move(name));
    return true;
}

Value Codec<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& in, WriteContext&) {
    return in ? Value(RenderAssets::NameOf(in)) : Value();
}

} // namespace lurch::engine::core
