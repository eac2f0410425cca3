/*
 * Turns the catalogue's shape and colour lists into meshes and materials and registers them as
 * render assets. All pairs each skin id with its parts and palette, Build makes the assets, and
 * Register keeps them for the whole run and hands them out by name. The ids come from SkinManager,
 * so both sides speak of the same skins.
 */
#include "game/skins/SkinLooks.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinShapes.h"

namespace lurch::game::skins {

using engine::puppet::HumanoidLook;
using engine::puppet::LookSwatch;

namespace {

// A finished look; the shared pointers keep its mesh and material alive between registrations.
struct Built {
    std::string id;
    std::shared_ptr<engine::render::Mesh> mesh;
    std::shared_ptr<engine::render::Material> material;
};

std::vector<Built> Build() {
    std::vector<Built> built;
    for (const SkinLooks::Look& look : SkinLooks::All()) {
        std::string error;
        const std::string name = SkinLooks::AssetName(look.id);
        auto mesh = HumanoidLook::BuildMesh(look.parts, name, error);
        // The material is tried only once the mesh exists, so `error` still holds the mesh's
        // message when that step failed.
        auto material = mesh ? HumanoidLook::BuildMaterial(look.palette, name, error) : nullptr;
        if (!mesh || !material) {
            engine::core::Log::Error("skins: " + error);
            // A look that fails is logged and left out whole, never registered with only a mesh or
            // only a material; the others still go in.
            continue;
        }
        built.push_back({look.id, std::move(mesh), std::move(material)});
    }
    return built;
}

} // namespace

std::vector<SkinLooks::Look> SkinLooks::All() {
    using S = SkinManager;
    return {
        {S::DEFAULT_SKIN, shapes::Everyman(), shapes::EverymanColours()},
        {S::COMRADE_SKIN, shapes::Greatcoat(), shapes::GreatcoatColours()},
        {S::OCTOBERFEST_SKIN, shapes::Lederhosen(), shapes::LederhosenColours()},
        {S::SANTA_SKIN, shapes::Santa(), shapes::SantaColours()},
        {S::COWBOY_SKIN, shapes::Cowboy(), shapes::CowboyColours()},
        {S::OFFICEMAN_SKIN, shapes::Suit(), shapes::SuitColours()},
        {S::REDNECK_SKIN, shapes::Overalls(), shapes::OverallsColours()},
        {S::MASCOT_TED_SKIN, shapes::Bear(), shapes::BearColours()},
        {S::HOT_DOG_SKIN, shapes::HotDog(), shapes::HotDogColours()},
    };
}

void SkinLooks::Register() {
    // Built at the first call and reused: later calls register the same objects again without
    // building anything.
    static const std::vector<Built> built = Build();
    for (const Built& b : built) {
        engine::render::RenderAssets::Register(AssetName(b.id), b.mesh);
        engine::render::RenderAssets::Register(AssetName(b.id), b.material);
    }
}

} // namespace lurch::game::skins
