/*
 * Switches between the game camera and the preview camera, and turns the model while the preview
 * is up. Show and Hide set the flag that Update reads, and references left empty are skipped.
 */
#include "game/skins/SkinPreviewView.h"

#include "engine/core/Time.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::skins {

void SkinPreviewView::Describe(engine::core::TypeBuilder<SkinPreviewView>& t) {
    t.Field("rects", &SkinPreviewView::rects)
        .Field("mainCamera", &SkinPreviewView::mainCamera)
        .Field("previewCamera", &SkinPreviewView::previewCamera)
        .Field("previewMesh", &SkinPreviewView::previewMesh)
        .Method("Show", &SkinPreviewView::Show)
        .Method("Hide", &SkinPreviewView::Hide);
}

void SkinPreviewView::Show() {
    show = true;
    // Undoes the turn left from the last showing, so the model starts from the same facing.
    if (previewMesh) previewMesh->SetLocalRotation(engine::core::IdentityQuat());
    if (mainCamera) mainCamera->SetEnabled(false);
    if (previewCamera) previewCamera->SetEnabled(true);
    for (auto& rect : rects)
        if (rect) rect->Show();
}

void SkinPreviewView::Hide() {
    show = false;
    if (mainCamera) mainCamera->SetEnabled(true);
    if (previewCamera) previewCamera->SetEnabled(false);
    for (auto& rect : rects)
        if (rect) rect->Hide();
}

void SkinPreviewView::Update() {
    // Scaled by frame time, so the speed doesn't depend on the frame rate: a 0.02 s frame turns 60
    // * 0.02 = 1.2 degrees about y.
    if (show && previewMesh) previewMesh->Rotate(engine::core::Vec3(0, TURN_SPEED * engine::core::Time::DeltaTime(), 0));
}

} // namespace lurch::game::skins
