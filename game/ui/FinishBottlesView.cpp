/*
 * Runs the end screen of a race in a fixed order. Show fills in the place, chooses nextLevelId and
 * decides whether the next-level button is usable; OnShow then starts the coroutine that reveals
 * the bottles. Each button handler disables the buttons, stores the start parameters in a static
 * field of GameManager and calls Hide. OnHide finally loads the root scene, so the parameters must
 * be stored before then.
 */
#include "game/ui/FinishBottlesView.h"

#include <string>

#include "game/hazards/BumbScript.h"
#include "game/race/Bottles.h"
#include "game/race/GameManager.h"
#include "game/race/GameStartParameters.h"
#include "game/race/LocationManager.h"
#include "engine/storage/Prefs.h"
#include "game/tuning/Level.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"

namespace lurch::game::ui {

using engine::core::Coroutine;
using tuning::Level;
using tuning::RemoteSettingsValues;

namespace {
constexpr engine::core::Color EARNED{1, 1, 1, 1};
constexpr float DISABLED_ALPHA = 0.5f;

// The position of the level in the list; the last one when the id is listed twice, -1 when absent.
int LastIndexOf(int levelId, const std::vector<Level>* levels) {
    if (!levels) return -1;
    // Searching from the back makes the last of several equal ids win.
    for (int i = int(levels->size()) - 1; i >= 0; --i)
        if ((*levels)[std::size_t(i)].Id == levelId) return i;
    return -1;
}
} // namespace

void FinishBottlesView::Describe(engine::core::TypeBuilder<FinishBottlesView>& type) {
    using V = FinishBottlesView;
    type.Field("rects", &V::rects)
        .Field("tapToContinue", &V::tapToContinue)
        .Field("gameManager", &V::gameManager)
        .Field("playerPlaceText", &V::playerPlaceText)
        .Field("bottleBump_01", &V::bottleBump_01)
        .Field("bottleBump_02", &V::bottleBump_02)
        .Field("bottleBump_03", &V::bottleBump_03)
        .Field("bottleImg_01", &V::bottleImg_01)
        .Field("bottleImg_02", &V::bottleImg_02)
        .Field("bottleImg_03", &V::bottleImg_03)
        .Field("audioSource", &V::audioSource)
        .Field("noBottlesClip", &V::noBottlesClip)
        .Field("bottleClip", &V::bottleClip)
        .Field("levelCompletedLabel", &V::levelCompletedLabel)
        .Field("levelCompletedLabelColor", &V::levelCompletedLabelColor)
        .Field("levelFailedLabelColor", &V::levelFailedLabelColor)
        .Field("toMainMenuButtonCanvasGroup", &V::toMainMenuButtonCanvasGroup)
        .Field("restartLevelButtonCanvasGroup", &V::restartLevelButtonCanvasGroup)
        .Field("nextLevelButtonCanvasGroup", &V::nextLevelButtonCanvasGroup)
        .Field("nextLevelId", &V::nextLevelId)
        .Method("Show", &V::Show)
        .Method("OnShow", &V::OnShow)
        .Method("NextLevelButtonClicked", &V::NextLevelButtonClicked)
        .Method("RestartLevelButtonClicked", &V::RestartLevelButtonClicked)
        .Method("ToMainMenuButtonClicked", &V::ToMainMenuButtonClicked)
        .Method("Hide", &V::Hide)
        .Method("OnHide", &V::OnHide)
        .Method("PlayBottleSound", &V::PlayBottleSound)
        .Method("PlayNoBottlesSound", &V::PlayNoBottlesSound)
        .Method("AnimationFinished", &V::AnimationFinished);
}

int FinishBottlesView::PlayerPlace() const {
    const race::GameManager* race = gameManager.Get();
    const ResultTableView* table = race ? race->resultTableView.Get() : nullptr;
    // Without a manager or table the place is 0, which BottleSequence handles in its default
    // branch, with no bottles.
    return table ? table->playerPlace : 0;
}

void FinishBottlesView::Show() {
    const int place = PlayerPlace();
    if (engine::ui::Text* text = playerPlaceText.Get()) text->text = std::to_string(place);
    // Only a failed race writes the headline; from third place up, the text and colour it already
    // has stay.
    if (place > 3)
        if (engine::ui::Text* headline = levelCompletedLabel.Get()) {
            headline->text = LEVEL_FAILED_TEXT;
            headline->color = levelFailedLabelColor;
        }

    const std::vector<Level>* levels = RemoteSettingsValues::PARSED_LEVELS.get();
    const int bottles = race::Bottles::GetBottlesCount(RemoteSettingsValues::PARSED_LEVELS);
    const race::GameManager* race = gameManager.Get();
    const int currentLevelId = race ? race->currentLevelId : 0;
    const int current = LastIndexOf(currentLevelId, levels);
    // A missing list gives -1, so the first test also keeps levels->size() from being reached
    // through a null pointer. The second test catches the last level, which has no successor.
    if (current < 0 || current + 1 >= int(levels->size())) {
        DisableButton(nextLevelButtonCanvasGroup.Get());
    } else {
        // The next level is the neighbour in the list, not the next number: with ids 3, 7 and 9,
        // finishing 7 leads to 9.
        const Level& next = (*levels)[std::size_t(current) + 1];
        nextLevelId = next.Id;
        // The record belongs to the level just finished, not to the next one; 0 means that none is
        // stored.
        const int record = engine::storage::Prefs::GetInt(race::Bottles::LevelRecordKey(currentLevelId), 0);
        // Two separate conditions can lock the button. Too few bottles always does: 4 when the
        // next level asks for 5. A place below third does so only without an earlier record, so
        // fourth place with a record of 2 leaves it open.
        if (bottles < next.Bottle) DisableButton(nextLevelButtonCanvasGroup.Get());
        if (record == 0 && place > 3) DisableButton(nextLevelButtonCanvasGroup.Get());
    }

    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Show();
}

// The place is read once here and handed over by value, so the reveal keeps to it even if the
// table changes later.
void FinishBottlesView::OnShow() { StartCoroutine(BottleSequence(PlayerPlace())); }

Coroutine FinishBottlesView::BottleSequence(int place) {
    using engine::core::WaitForSeconds;
    switch (place) {
    case 1:
    case 2:
        for (int k = 1; k <= 3; ++k) {
            co_await WaitForSeconds(0.75f);
            // First place earns k = 1 to 3, second place k = 1 and 2. The wait runs for all three
            // steps in both cases, so either sequence lasts 2.25 seconds.
            if (k <= 4 - place) AwardBottle(k);
        }
        break;
    case 3:
        co_await WaitForSeconds(1);
        AwardBottle(1);
        co_await WaitForSeconds(1);
        break;
    default:
        co_await WaitForSeconds(1);
        PlayNoBottlesSound();
        co_await WaitForSeconds(1);
        break;
    }
}

void FinishBottlesView::AwardBottle(int k) {
    PlayBottleSound();
    // Both arrays are in bottle order and k counts from 1, so it must be between 1 and 3; nothing
    // here checks it.
    const engine::core::Ref<engine::ui::Image>* images[] = {&bottleImg_01, &bottleImg_02, &bottleImg_03};
    const engine::core::Ref<hazards::BumbScript>* bumps[] = {&bottleBump_01, &bottleBump_02, &bottleBump_03};
    if (engine::ui::Image* image = images[k - 1]->Get()) image->color = EARNED;
    if (hazards::BumbScript* bump = bumps[k - 1]->Get()) bump->Bump();
}

void FinishBottlesView::DisableButton(engine::ui::CanvasGroup* group) {
    if (!group) return;
    group->interactable = false;
    group->alpha = DISABLED_ALPHA;
}

void FinishBottlesView::DisableAllButtons() {
    // All three buttons are disabled, not just the one pressed, so that a second press while the
    // panels move away does not replace the stored choice.
    DisableButton(toMainMenuButtonCanvasGroup.Get());
    DisableButton(restartLevelButtonCanvasGroup.Get());
    DisableButton(nextLevelButtonCanvasGroup.Get());
}

void FinishBottlesView::ToMainMenuButtonClicked() {
    DisableAllButtons();
    race::GameManager::GameStartParameters = race::GameStartParameters::ToLevelList();
    Hide();
}

void FinishBottlesView::RestartLevelButtonClicked() {
    DisableAllButtons();
    const race::GameManager* race = gameManager.Get();
    // Without a manager the restart is stored with level id 0.
    race::GameManager::GameStartParameters = race::GameStartParameters::Restart(race ? race->currentLevelId : 0);
    Hide();
}

void FinishBottlesView::NextLevelButtonClicked() {
    DisableAllButtons();
    race::GameStartParameters parameters;
    parameters.nextLevel = true;
    parameters.levelNext = nextLevelId;
    race::GameManager::GameStartParameters = parameters;
    // An Id of 0 is treated as no level found, and the last loaded location then stays as it was.
    // Otherwise the location is switched before Hide, ahead of the reload in OnHide.
    const Level next = Level::FindLevelById(nextLevelId, RemoteSettingsValues::PARSED_LEVELS);
    if (next.Id != 0)
        if (race::LocationManager* locations = race::LocationManager::Instance())
            locations->lastLoadedLocationId = next.Location;
    Hide();
}

void FinishBottlesView::Hide() {
    // Hides the same panels that Show brought in, skipping empty references. The reload is not
    // started here but in OnHide.
    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Hide();
}

void FinishBottlesView::OnHide() {
    if (race::LocationManager* locations = race::LocationManager::Instance()) locations->LoadRootScene();
}

void FinishBottlesView::PlayBottleSound() {
    if (engine::audio::AudioSource* source = audioSource.Get()) {
        // Both sounds share one source, so the clip has to be set before each Play.
        source->clip = bottleClip;
        source->Play();
    }
}

void FinishBottlesView::PlayNoBottlesSound() {
    if (engine::audio::AudioSource* source = audioSource.Get()) {
        source->clip = noBottlesClip;
        source->Play();
    }
}

// Does nothing when called, but Describe registers it, so removing it means removing that entry
// too.
void FinishBottlesView::AnimationFinished() {}

} // namespace lurch::game::ui
