#pragma once
// One visible piece of a body: its name ("head", "nose", "leftShoe"...), its group (the
// parts that share a colour: "skin", "shirt", "pants", "shoes", "nose", "eyes") and the
// renderer that draws it.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace lurch::engine::puppet {

struct BodyPart {
    std::string name;
    std::string group;
    core::Ref<render::MeshRenderer> renderer;
};
void Describe(core::TypeBuilder<BodyPart>& type);

} // namespace lurch::engine::puppet
