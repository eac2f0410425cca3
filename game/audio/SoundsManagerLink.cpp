/*
 * Looks the manager up at each click, so a button needs no reference of its own to an object
 * outside its scene.
 */
#include "game/audio/SoundsManagerLink.h"

#include "game/audio/SoundsManager.h"

namespace lurch::game::audio {

void SoundsManagerLink::Describe(engine::core::TypeBuilder<SoundsManagerLink>& type) {
    type.Method("PlayButtonSound", &SoundsManagerLink::PlayButtonSound);
}

void SoundsManagerLink::PlayButtonSound() {
    if (SoundsManager* manager = SoundsManager::Instance()) manager->PlayButtonSound();
}

} // namespace lurch::game::audio
