#pragma once
namespace lurch::engine::animation {

// Makes Animator and ClipPlayer known to scene files by name, and the built-in skeletons
// ("humanoid", "chicken", "cyclist") and animator controllers ("humanoid", "chicken",
// "cyclist", "policeman") known to their fields.
void RegisterAnimationTypes();

} // namespace lurch::engine::animation
