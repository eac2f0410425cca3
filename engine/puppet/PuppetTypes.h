#pragma once
// Makes the puppet's components known to scene files by name.
namespace lurch::engine::puppet {

void RegisterPuppetTypes();

} // namespace lurch::engine::puppet
