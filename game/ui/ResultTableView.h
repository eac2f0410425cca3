#pragma once
// The result table at the end of a race: every runner in final order (finishers, then runners
// still on their way, then the knocked out, the latest first). Computing it pays the player the
// coin reward of the place taken, raises the level's stored record and reports the finish.
//
// Saved entries: "coins" (the balance, flushed at once) and "level_record_<level id>" (the best
// bottles rating of the level, 0..3; it only rises).
//
// The rows are stacked by a layout on `itemsContainer`, the content of `scrollRect`; give it a
// top pivot and a size fitter, so the scroll to the player's row keeps its top and its height.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIResultItem.h"

namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::ui {

class RectTransformLerp;

class ResultTableView final : public engine::core::Component {
    LURCH_TYPE(ResultTableView)
public:
    static constexpr const char* COINS_KEY = "coins";
    // Bottles earned by a 1-based place: 3, 2, 1 for the podium, 0 otherwise (also for 0, no place).
    static int BottlesForPlace(int place);

    std::vector<engine::core::Ref<RectTransformLerp>> rects;
    engine::core::Ref<race::GameManager> gameManager;
    std::vector<int> rewards; // coins per place, first place first; one entry per runner at least
    engine::core::TemplateRef itemPrefab; // a row, with a UIResultItem on its root
    engine::core::Ref<engine::ui::ScrollRect> scrollRect;
    engine::core::Ref<engine::ui::RectTransform> itemsContainer;
    engine::core::Ref<engine::ui::Text> coinsText;
    engine::core::Ref<engine::core::SceneObject> buttonX2;
    engine::core::Ref<UIResultItem> playerItem;
    int currentReward = 0;
    bool resultsCalculated = false;
    int playerPlace = 0; // 1-based; 0 while not computed or when the player is not in the race

    // Results on the first call only; every call scrolls to the player's row again.
    void Show();
    void CalculateResults();
    // Doubles the reward once and takes the control away.
    void GetX2();
    void Hide();
    // After the table has been hidden: the bottles view follows.
    void OnHide();
    // Scrolls so that the row (and the two above it) is in view.
    void SnapTo(engine::ui::RectTransform& target);
    void TapToContinue();

    void Start() override;

private:
    engine::core::Coroutine ScrollToPlayer();
    // The reward of a 0-based place; 0 with an error naming the field when the scene gave too few.
    int RewardAt(std::size_t index);

    bool warnedFewRewards = false;
};

} // namespace lurch::game::ui
