/*
 * Keeps the look of one skin tile in step with two flags, locked and selected. A tap goes to the
 * menu, and the methods here only set the flags and the tile's appearance. Update does the turning
 * while the tile is selected.
 */
#include "game/skins/SkinItem.h"

#include "engine/core/Time.h"
#include "game/skins/SkinsMenuView.h"

namespace lurch::game::skins {

void SkinItem::Describe(engine::core::TypeBuilder<SkinItem>& t) {
    t.Field("skinId", &SkinItem::skinId)
        .Field("skinsMenuView", &SkinItem::skinsMenuView)
        .Field("rawImage", &SkinItem::rawImage)
        .Field("lockImage", &SkinItem::lockImage)
        .Field("lockedColor", &SkinItem::lockedColor)
        .Field("unlockedColor", &SkinItem::unlockedColor)
        .Field("previewModel", &SkinItem::previewModel)
        .Field("isSelected", &SkinItem::isSelected)
        .Field("isLocked", &SkinItem::isLocked)
        .Method("Click", &SkinItem::Click)
        .Method("Lock", &SkinItem::Lock)
        .Method("Unlock", &SkinItem::Unlock)
        .Method("Select", &SkinItem::Select)
        .Method("Deselect", &SkinItem::Deselect);
}

void SkinItem::Click() {
    // Locked tiles report their tap too; what follows is up to the menu.
    if (SkinsMenuView* menu = skinsMenuView.Get()) menu->SkinItemClicked(*this);
}

void SkinItem::Lock() {
    isLocked = true;
    if (lockImage) lockImage->SetActive(true);
    if (rawImage) rawImage->color = lockedColor;
}

void SkinItem::Unlock() {
    isLocked = false;
    if (lockImage) lockImage->SetActive(false);
    if (rawImage) rawImage->color = unlockedColor;
}

void SkinItem::Select() { isSelected = true; }

void SkinItem::Deselect() {
    isSelected = false;
    // Puts the model back to its unturned pose, or it would stop at whatever angle it had reached.
    if (previewModel) previewModel->SetLocalRotation(engine::core::IdentityQuat());
}

void SkinItem::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.05 s
    // turns the model 3 degrees, and a full turn takes 6 seconds.
    if (isSelected && previewModel)
        previewModel->Rotate(engine::core::Vec3(0, TURN_SPEED * engine::core::Time::DeltaTime(), 0));
}

} // namespace lurch::game::skins
