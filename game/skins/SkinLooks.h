#pragma once
// The nine bodies of the skin catalogue, made in code on the humanoid look: their shapes
// (belly, coat, costume...) and colours. Registered as render assets named "skin:<id>" (a mesh
// and a material each), the names the scene's skin records use.
#include <string>
#include <vector>

#include "engine/puppet/HumanoidLook.h"

namespace lurch::game::skins {

class SkinLooks {
public:
    struct Look {
        std::string id;
        std::vector<engine::puppet::LookPart> parts;
        std::vector<engine::puppet::LookSwatch> palette;
    };

    // In catalogue order.
    static std::vector<Look> All();
    // Builds the looks once per run and (re)registers their names.
    static void Register();
    static std::string AssetName(const std::string& id) { return "skin:" + id; }
};

} // namespace lurch::game::skins
