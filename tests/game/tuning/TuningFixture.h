#pragma once
// A runtime with a tuning store on an object, and the class-wide tuning state wiped before and
// after each test (it outlives objects by design).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::testing {

inline void ResetTuningState() {
    game::tuning::RemoteSettingsValues::ResetClassWide();
    game::tuning::OfflineRemoteSettings::FORCE_OFFLINE = false;
    game::tuning::OfflineRemoteSettings::globalArray.reset();
}

class TuningFixture : public ::testing::Test {
protected:
    TuningFixture() { ResetTuningState(); }
    ~TuningFixture() override { ResetTuningState(); }

    engine::core::Runtime runtime;
    game::tuning::RemoteSettingsValues& store =
        runtime.CreateObject("Tuning").AddComponent<game::tuning::RemoteSettingsValues>();

    // How often a message was logged, exactly.
    static int Count(const engine::core::LogCapture& log, const std::string& message) {
        int n = 0;
        for (const std::string& m : log.Messages())
            if (m == message) ++n;
        return n;
    }
};

} // namespace lurch::testing
