/*
 * Starts a run at a chosen level by setting the shared start parameters, then checks the id from
 * an end-of-frame hook. An unknown id is logged, marks the start refused and raises the quit
 * signal.
 */
#include "app/LevelStart.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/QuitSignal.h"
#include "game/race/GameManager.h"
#include "game/tuning/Level.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::app {

using game::tuning::RemoteSettingsValues;

LevelStart::LevelStart(engine::core::Runtime& r, std::int32_t id) : runtime(r), levelId(id) {
    game::race::GameStartParameters parameters;
    parameters.restartLevel = true;
    parameters.levelToRestart = levelId;
    game::race::GameManager::GameStartParameters = parameters;
    hook = runtime.AddStageHook(engine::core::FrameStage::EndOfFrame, [this] { Check(); });
}

LevelStart::~LevelStart() {
    // The hook captures this, so it must be gone before the object is.
    runtime.RemoveStageHook(hook);
    // Our own request, not a signal from outside: a later run in this process starts clean.
    if (refused) engine::platform::QuitSignal::Clear();
}

void LevelStart::Check() {
    const auto& levels = RemoteSettingsValues::PARSED_LEVELS;
    // Frames before the list is parsed return here and try again; after one check the hook does
    // nothing.
    if (checked || !levels) return;
    checked = true;
    // Comparing the returned Id treats a lookup that yields some other level as not found.
    if (game::tuning::Level::FindLevelById(levelId, levels).Id == levelId) return;
    refused = true;
    std::string known = levels->empty() ? "the list is empty"
                                        : engine::core::Format("ids {0} to {1}", levels->front().Id, levels->back().Id);
    engine::core::Log::Error(engine::core::Format("--level {0}: the level list has no level {0} ({1})", levelId, known));
    engine::platform::QuitSignal::Raise();
}

} // namespace lurch::app
