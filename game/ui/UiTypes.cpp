/*
 * Enters the user interface's component types, from the menus and tutorials to the result screens,
 * in the global type registry. It holds no state of its own; the registry keeps the result.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/Reflect.h"
#include "game/ui/BeginGameCloudBeerSprite.h"
#include "game/ui/BeginGameCountDown.h"
#include "game/ui/GroupLevelItem.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"
#include "game/ui/TextAnimation.h"
#include "game/ui/UIPulsation.h"
#include "game/entities/systems/HudSystems.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/RespawnPlayerButton.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/UIResultItem.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::game::ui {

void RegisterUiTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    // A new component of this folder needs its header included above and a line in this list, or
    // the registry will not learn of it from here.
    registry.Register<RectTransformLerp>();
    registry.Register<UIPulsation>();
    registry.Register<TextAnimation>();
    registry.Register<MainMenuView>();
    registry.Register<GroupLevelItem>();
    registry.Register<MainMenuSelectLevelItem>();
    registry.Register<BeginGameCountDown>();
    registry.Register<BeginGameCloudBeerSprite>();
    registry.Register<TapToRunTutorialView>();
    registry.Register<SlowDownTutorialView>();
    registry.Register<DrunkStrengthPanel>();
    registry.Register<RespawnPlayerButton>();
    registry.Register<UIResultItem>();
    registry.Register<WastedCountdownView>();
    registry.Register<ResultTableView>();
    registry.Register<FinishBottlesView>();
    // The HUD systems live in another folder and bring their own registration function, so they
    // need no single entries here; this call makes them part of the same step.
    entities::systems::RegisterHudSystems();
}

} // namespace lurch::game::ui
