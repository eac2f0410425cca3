// The headers nearly every file of the project includes, precompiled once per tree when
// LURCH_PCH is on (cmake/Pch.cmake). Include guards, not #pragma once: GCC does not match a
// #pragma once header inside a precompiled one with its later includes.
#ifndef LURCH_PCH_COMMON_H
#define LURCH_PCH_COMMON_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// As engine/core/Math.h sets it, which every user of glm includes first.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#endif
