#pragma once
// What an animator plays: its parameters and its layers of state machines. Built once (in
// code, see HumanoidController and the other rigs) and shared by every animator that uses it.
//
//   AnimatorController c("door");
//   c.AddParameter({"Open", ParameterType::Bool});
//   AnimatorLayer& base = c.AddLayer("Base", 1);
//   base.AddState("Closed", closedClip).AddTransition("Open").When("Open", ConditionMode::If).Duration(0.2f);
//   base.AddState("Open", openClip);
//   std::string error = c.Finish();
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameter.h"

namespace lurch::engine::animation {

class AnimatorController {
public:
    static constexpr const char* ASSET_KIND = "animator controller";

    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    AnimatorParameter& AddParameter(AnimatorParameter parameter);
    // Layers live in a deque so references from AddLayer stay valid while more are added.
    AnimatorLayer& AddLayer(std::string layerName, float defaultWeight);

    // Checks every name and fills in the indices; returns what is wrong (empty when the
    // controller is ready). Layer 0 always plays at full weight.
    [[nodiscard]] std::string Finish();
    bool Finished() const { return finished; }

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    int FindParameter(std::string_view parameterName) const;
    int LayerCount() const { return int(layers.size()); }
    const AnimatorLayer& Layer(int index) const { return layers[size_t(index)]; }
    int FindLayer(std::string_view layerName) const;
    // The float parameters that clips drive through their parameter curves.
    const std::vector<int>& DrivenParameters() const { return drivenParameters; }

private:
    std::string CheckTransition(AnimatorTransition& t, const AnimatorLayer& layer, const std::string& where) const;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;
    std::vector<int> drivenParameters;
    bool finished = false;
};

} // namespace lurch::engine::animation
