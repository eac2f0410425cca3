#pragma once

namespace lurch::game::replay {

// The knock-out replay's components: the recorder and the replay.
void RegisterReplayTypes();

} // namespace lurch::game::replay
