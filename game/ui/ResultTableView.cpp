/*
 * Builds the table shown after a race and settles what the player has earned. Show slides the
 * panels in, runs CalculateResults once and then scrolls to the player's row. CalculateResults
 * ranks the runners, fills a row for each, pays the coins, stores a better bottle rating and
 * reports the match. GetX2 relies on the reward left in currentReward by that run, and OnHide
 * leads on to the bottles view.
 */
#include "game/ui/ResultTableView.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/character/Player.h"
#include "game/race/Bottles.h"
#include "game/race/GameManager.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::ui {

using character::Player;
using engine::storage::Prefs;

namespace {

struct RankedRunner {
    // Not owned, and not null, because Ranking refuses null runners before it adds them.
    Player* runner;
    bool unplaced; // neither finished nor knocked out: shown with "?"
};

template <class List> bool Contains(const List& list, const Player* runner) {
    return std::any_of(list.begin(), list.end(), [runner](const auto& entry) { return entry.Get() == runner; });
}

// Finishers in finishing order, then the runners still on their way in the order of allPlayers,
// then the knocked out, the latest first. A runner that no longer exists is left out, and one
// that somehow sits in two lists is ranked once, at its first place.
std::vector<RankedRunner> Ranking(const race::GameManager& race) {
    std::vector<Player*> knocked;
    for (const auto& entry : race.knockedOutPlayers) knocked.push_back(entry.Get());
    std::vector<Player*> unplaced;
    // If A, B, C and D race, C finishes, and B and then D are knocked out, only A is unplaced and
    // the ranking is C, A, D, B.
    for (const auto& entry : race.allPlayers)
        if (Player* runner = entry.Get(); !Contains(race.finishedPlayers, runner) &&
                                          std::find(knocked.begin(), knocked.end(), runner) == knocked.end())
            unplaced.push_back(runner);
    std::reverse(knocked.begin(), knocked.end());

    std::vector<RankedRunner> ranking;
    auto add = [&ranking](Player* runner, bool isUnplaced) {
        // Covers references whose runner is gone, in whichever list they occur, so
        // CalculateResults can use the pointer without a test.
        if (!runner) return;
        for (const RankedRunner& placed : ranking)
            if (placed.runner == runner) return;
        ranking.push_back({runner, isUnplaced});
    };
    for (const auto& entry : race.finishedPlayers) add(entry.Get(), false);
    for (Player* runner : unplaced) add(runner, true);
    for (Player* runner : knocked) add(runner, false);
    return ranking;
}

// Coins never wrap round, however long the player collects.
int AddCoins(int balance, int reward) {
    // Added in 64 bits, since an int sum could overflow before it was clamped: 2147483600 plus 100
    // becomes 2147483647.
    const std::int64_t sum = std::int64_t(balance) + std::int64_t(reward);
    return int(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PayCoins(int amount) {
    // Adds to the stored balance, so each call pays again; callers must make sure they call it
    // once per reward.
    Prefs::SetInt(ResultTableView::COINS_KEY, AddCoins(Prefs::GetInt(ResultTableView::COINS_KEY, 0), amount));
    Prefs::Save();
}

} // namespace

int ResultTableView::BottlesForPlace(int place) {
    switch (place) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    // Also covers place 0, which CalculateResults leaves when the player is not in the ranking.
    default: return 0;
    }
}

void ResultTableView::Describe(engine::core::TypeBuilder<ResultTableView>& type) {
    using V = ResultTableView;
    type.Field("rects", &V::rects)
        .Field("gameManager", &V::gameManager)
        .Field("rewards", &V::rewards)
        .Field("itemPrefab", &V::itemPrefab)
        .Field("scrollRect", &V::scrollRect)
        .Field("itemsContainer", &V::itemsContainer)
        .Field("coinsText", &V::coinsText)
        .Field("buttonX2", &V::buttonX2)
        .Field("playerItem", &V::playerItem)
        .Field("currentReward", &V::currentReward)
        .Field("resultsCalculated", &V::resultsCalculated)
        .Field("playerPlace", &V::playerPlace)
        .Method("Show", &V::Show)
        .Method("CalculateResults", &V::CalculateResults)
        .Method("GetX2", &V::GetX2)
        .Method("Hide", &V::Hide)
        .Method("OnHide", &V::OnHide)
        .Method("TapToContinue", &V::TapToContinue);
}

void ResultTableView::Start() {
    // Scene faults are said at load, not after a race.
    if (!itemPrefab)
        engine::core::Log::Error("ResultTableView on '" + GetSceneObject().Path() +
                                 "': field 'itemPrefab' is not set; the table will have no rows");
    const race::GameManager* race = gameManager.Get();
    if (race && rewards.size() < race->allPlayers.size()) {
        engine::core::Log::Error("ResultTableView on '" + GetSceneObject().Path() + "': field 'rewards' has " +
                                 std::to_string(rewards.size()) + " entries for " +
                                 std::to_string(race->allPlayers.size()) +
                                 " runners; a place without an entry pays no coins");
        // The shortage has now been reported, so RewardAt stays quiet about it after the race.
        warnedFewRewards = true;
    }
}

void ResultTableView::Show() {
    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Show();
    // The flag is tested here and not inside CalculateResults, where a second run would add the
    // rows and pay the reward again.
    if (!resultsCalculated) CalculateResults();
    StartCoroutine(ScrollToPlayer());
}

int ResultTableView::RewardAt(std::size_t index) {
    // The index is the place less one: with rewards of 100 and 50, second place is index 1 and
    // pays 50, while third place pays 0 and is logged once.
    if (index < rewards.size()) return rewards[index];
    if (!warnedFewRewards) {
        engine::core::Log::Error("ResultTableView on '" + GetSceneObject().Path() + "': field 'rewards' has " +
                                 std::to_string(rewards.size()) + " entries, none for place " +
                                 std::to_string(index + 1) + "; no coins paid");
        warnedFewRewards = true;
    }
    return 0;
}

void ResultTableView::CalculateResults() {
    race::GameManager* race = gameManager.Get();
    playerPlace = 0;
    // Without a game manager the ranking is empty: no rows are made, no coins are paid and the
    // place stays 0.
    const std::vector<RankedRunner> ranking = race ? Ranking(*race) : std::vector<RankedRunner>{};
    engine::core::Transform* container = itemsContainer ? &itemsContainer->GetTransform() : nullptr;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        const RankedRunner& ranked = ranking[i];
        // A missing template costs only the rows; the loop goes on, so the player's place and
        // coins are still settled.
        engine::core::SceneObject* copy = itemPrefab ? engine::core::Instantiate(itemPrefab, container) : nullptr;
        UIResultItem* row = copy ? copy->GetComponent<UIResultItem>() : nullptr;
        // Reported for the first row only, as the same template would fail in the same way for
        // each runner.
        if (copy && !row && i == 0)
            engine::core::Log::Error("ResultTableView on '" + GetSceneObject().Path() + "': field 'itemPrefab' (" +
                                     itemPrefab.Path() + ") has no UIResultItem on its root");
        engine::ui::SpritePtr icon;
        if (ranked.runner->isPlayer) {
            // A player who is still unplaced gets a number here too: at index 3 the row shows "?",
            // but the place used for the reward, the bottles and the report is 4.
            playerPlace = int(i) + 1;
            currentReward = RewardAt(i);
            if (engine::ui::Text* text = coinsText.Get()) text->text = std::to_string(currentReward);
            playerItem = row;
            // The reward is on disk before anything else can go wrong.
            PayCoins(currentReward);
            if (row) icon = row->redIcon;
        } else if (row) {
            icon = row->greenIcon;
        }
        if (!row) continue;
        if (engine::ui::Image* image = row->placeImage.Get()) image->sprite = icon;
        if (engine::ui::Text* text = row->placeNumberText.Get())
            text->text = ranked.unplaced ? "?" : std::to_string(i + 1);
        if (engine::ui::Text* text = row->playerNameText.Get()) text->text = ranked.runner->playerName;
    }
    resultsCalculated = true;

    const int levelId = race ? race->currentLevelId : 0;
    const std::string recordKey = race::Bottles::LevelRecordKey(levelId);
    const int rating = BottlesForPlace(playerPlace);
    // The record only goes up: a stored 2 is replaced by 3 for a win, while a stored 3 survives a
    // third place worth 1. A rating of 0 does not replace a missing record.
    if (rating > Prefs::GetInt(recordKey, 0)) {
        Prefs::SetInt(recordKey, rating);
        // A record earned is kept even if the game is closed before it would flush by itself.
        Prefs::Save();
    }

    analytics::AnalyticsEvents::MatchFinish(playerPlace, race ? race->gameTimer : 0.0f, levelId,
                                            race ? race->currentLevel.Location : 0);
}

void ResultTableView::GetX2() {
    const int reward = currentReward;
    // The first payment was made in CalculateResults, so only the same amount again is paid below.
    // A reward of 50 shows as 100 and adds 50 to the balance.
    currentReward = AddCoins(reward, reward);
    if (engine::ui::Text* text = coinsText.Get()) text->text = std::to_string(currentReward);
    PayCoins(reward);
    // The button goes away after use, since another press would start from the doubled amount.
    if (engine::core::SceneObject* control = buttonX2.Get()) control->SetActive(false);
}

void ResultTableView::Hide() {
    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Hide();
}

void ResultTableView::OnHide() {
    // Carries the player on from the table to the bottles view, which is reached through the
    // race's game manager.
    if (race::GameManager* race = gameManager.Get())
        if (FinishBottlesView* bottles = race->finishBottlesView.Get()) bottles->Show();
}

engine::core::Coroutine ResultTableView::ScrollToPlayer() {
    // The rows made this frame are laid out and the panel has begun to move by then.
    for (int frame = 0; frame < 3; ++frame) co_await engine::core::NextFrame();
    // Empty when the player was not ranked or no row could be made; the table then stays where it
    // is.
    if (UIResultItem* row = playerItem.Get())
        if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) SnapTo(*rect);
}

void ResultTableView::SnapTo(engine::ui::RectTransform& target) {
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = itemsContainer.Get();
    if (!scroll || !content) return;
    // Rows may have been added since the last layout pass, and the positions compared below have
    // to be current.
    engine::ui::Canvas::ForceUpdateCanvases();
    engine::core::Transform& contentTransform = content->GetTransform();
    // With no children the upper bound of the clamp below would be -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (contentTransform.ChildCount() == 0) return;
    // Two rows of context above the target, so the player's row is not pressed against the top.
    const int index = std::clamp(target.GetTransform().SiblingIndex() - 2, 0, contentTransform.ChildCount() - 1);
    const engine::core::Transform& anchorRow = contentTransform.GetChild(index);
    const engine::core::Transform& view = scroll->GetTransform();
    // Both points are expressed in the scroll view's space, so their difference does not depend on
    // where the view stands on screen.
    const engine::core::Vec3 contentInView = view.InverseTransformPoint(contentTransform.Position());
    const engine::core::Vec3 rowInView = view.InverseTransformPoint(anchorRow.Position());
    // If the content is at y 0 in the view and the row at -240, the content is placed at 240,
    // which lifts the row by that much.
    content->anchoredPosition = engine::core::Vec2(contentInView) - engine::core::Vec2(rowInView);
    content->SetOffsetMin(engine::core::Vec2(0.0f));
    // That step squeezes the content; its size fitter gives it back its height before the scroll
    // view next holds it inside the view, or the view would clamp to the squeezed size.
    engine::ui::Canvas::ForceUpdateCanvases();
}

void ResultTableView::TapToContinue() {}

} // namespace lurch::game::ui
