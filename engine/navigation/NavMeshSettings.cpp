/*
 * Lists the build settings for reflection and checks that their values can be built with. Both
 * parts cover the same eight fields but name them separately, so a new or renamed field needs an
 * entry in Describe and in the table of ValidateNavMeshSettings. NavMeshWorld::SetSettings
 * validates before it stores, and keeps the old settings when a problem comes back.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <cmath>

#include "engine/core/Format.h"

namespace lurch::engine::navigation {

void Describe(core::TypeBuilder<NavMeshSettings>& type) {
    type.Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("minRegionArea", &NavMeshSettings::minRegionArea)
        .Field("pathEndDistance", &NavMeshSettings::pathEndDistance);
}

namespace {

std::string Problem(const char* field, float value, const char* rule) {
    return core::Format("NavMeshSettings.{0} = {1}: {2}", field, value, rule);
}

} // namespace

std::string ValidateNavMeshSettings(const NavMeshSettings& s) {
    // Keeps the value beside its verdict so that the message can quote what was refused.
    struct Check {
        const char* field;
        float value;
        bool ok;
        const char* rule;
    };
    // Infinity would pass a lower bound such as agentRadius >= 0, so each row also asks for a
    // finite value.
    const auto finite = [](float v) { return std::isfinite(v); };
    const Check checks[] = {
        {"agentRadius", s.agentRadius, finite(s.agentRadius) && s.agentRadius >= 0, "must be 0 or more"},
        {"agentHeight", s.agentHeight, finite(s.agentHeight) && s.agentHeight > 0, "must be more than 0"},
        {"agentMaxClimb", s.agentMaxClimb, finite(s.agentMaxClimb) && s.agentMaxClimb >= 0, "must be 0 or more"},
        {"agentMaxSlope", s.agentMaxSlope, finite(s.agentMaxSlope) && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90,
         "must be at least 0 and below 90 degrees"},
        {"cellSize", s.cellSize, finite(s.cellSize) && s.cellSize >= 0.01f, "must be at least 0.01"},
        {"cellHeight", s.cellHeight, finite(s.cellHeight) && s.cellHeight >= 0.01f, "must be at least 0.01"},
        {"minRegionArea", s.minRegionArea, finite(s.minRegionArea) && s.minRegionArea >= 0, "must be 0 or more"},
        {"pathEndDistance", s.pathEndDistance, finite(s.pathEndDistance) && s.pathEndDistance >= 0, "must be 0 or more"},
    };
    // The first failing row ends the search: with agentHeight and cellSize both 0, the text names
    // agentHeight.
    for (const Check& c : checks)
        if (!c.ok) return Problem(c.field, c.value, c.rule);
    return {};
}

} // namespace lurch::engine::navigation
