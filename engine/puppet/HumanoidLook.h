#pragma once
// The runner's low-poly body on the humanoid ragdoll: a big round head with a red nose and
// two dark eyes, a barrel torso, rounded pants, arms with big hands, short legs with big
// shoes. Each part is a child object of the body it moves with, drawn by its own renderer
// (no colliders, so the physics shapes stay as described). Parts of one colour group share a
// material per runner.
namespace lurch::engine::core {
class SceneObject;
}

namespace lurch::engine::puppet {

class BodyParts;

class HumanoidLook {
public:
    // Adds the parts below the bodies named as in HumanoidRig (children of `ragdoll`) and a
    // BodyParts listing them on `ragdoll`. Parts whose body is missing are left out.
    static BodyParts* Build(core::SceneObject& ragdoll);
};

} // namespace lurch::engine::puppet
