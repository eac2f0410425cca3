#pragma once

namespace lurch::engine::puppet {

// Alive: the ragdoll follows its animation. Dead: pins and muscles let go, the body is limp.
enum class PuppetState { Alive, Dead };

} // namespace lurch::engine::puppet
