#pragma once
namespace lurch::game::skins {

// Registers the skins' scene components (catalogue, menu, tiles, preview, random hat) and the
// nine skins' meshes and materials ("skin:<id>").
void RegisterSkinTypes();

} // namespace lurch::game::skins
