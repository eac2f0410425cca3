/*
 * Turns a timer that climbs from 0 to 1 into a uniform local scale by way of a curve. Bump only
 * rewinds the timer, so a second bump during a pulse restarts it, and the scale follows at the
 * next Update. The timer starts at 1, so nothing pulses until the first Bump.
 */
#include "game/hazards/BumbScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurch::game::hazards {

void BumbScript::Describe(engine::core::TypeBuilder<BumbScript>& type) {
    type.Field("bumbScaleCurve", &BumbScript::bumbScaleCurve)
        .Field("bumbTimer", &BumbScript::bumbTimer)
        .Field("bumbSpeed", &BumbScript::bumbSpeed)
        .Field("evaluateBumbScaleCurve", &BumbScript::evaluateBumbScaleCurve)
        .Field("targetBumbScale", &BumbScript::targetBumbScale)
        .Method("Bump", &BumbScript::Bump);
}

engine::animation::Curve BumbScript::BumpCurve() {
    engine::animation::Curve curve;
    engine::animation::Curve::Preset("bump", curve);
    return curve;
}

void BumbScript::Bump() { bumbTimer = 0; }

void BumbScript::Update() {
    // The clamp holds the timer at the end of the curve. At a bumbSpeed of 2 it gets from 0 to 1
    // in half a second.
    bumbTimer = std::min(bumbTimer + engine::core::Time::DeltaTime() * bumbSpeed, 1.0f);
    if (bumbScaleCurve.Empty()) {
        if (!warnedEmptyCurve)
            engine::core::Log::Warning("BumbScript on " + GetSceneObject().Path() +
                                       ": bumbScaleCurve has no keys; the scale is left as it is");
        warnedEmptyCurve = true;
        return;
    }
    evaluateBumbScaleCurve = bumbScaleCurve.Evaluate(bumbTimer);
    targetBumbScale = engine::core::Vec3(evaluateBumbScaleCurve);
    GetTransform().SetLocalScale(targetBumbScale);
}

} // namespace lurch::game::hazards
