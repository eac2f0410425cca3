/*
 * Collects a controller's parameters and layers, then turns the names its parts use to refer to
 * each other into indices. FindParameter does the parameter lookups and CheckTransition handles
 * one transition, while Finish walks all the layers and states and stops at the first error,
 * returned as text. The indices point into the parameter list and into each layer's own states, so
 * adding a parameter or a layer clears the finished flag and Finish has to run again. Edits made
 * through the returned references do not clear it, so make them before calling Finish.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace lurch::engine::animation {

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, which then reads as the default parameter type.
    return "float";
}

AnimatorParameter& AnimatorController::AddParameter(AnimatorParameter parameter) {
    finished = false;
    parameters.push_back(std::move(parameter));
    // This points into a vector, so the next AddParameter may invalidate it. Finish using the
    // reference before adding another parameter.
    return parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    finished = false;
    layers.push_back({});
    layers.back().name = std::move(layerName);
    layers.back().defaultWeight = defaultWeight;
    return layers.back();
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    // Callers test for a negative index before using it as a subscript.
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return int(i);
    return -1;
}

// Fills in the transition's destination index and each condition's parameter index as it checks
// them. Returns an empty string when all is well; on an error, the conditions after the failing
// one keep their old indices.
std::string AnimatorController::CheckTransition(AnimatorTransition& t, const AnimatorLayer& layer,
                                                const std::string& where) const {
    const std::string at = where + ": transition to " + t.destination;
    t.destinationIndex = layer.FindState(t.destination);
    if (t.destinationIndex < 0) return at + ": no such state in layer " + layer.name;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected along with negative numbers.
    if (!(t.duration >= 0)) return at + ": the duration must not be negative";
    for (TransitionCondition& c : t.conditions) {
        c.parameterIndex = FindParameter(c.parameter);
        if (c.parameterIndex < 0) return at + ": no parameter " + c.parameter;
        const ParameterType type = parameters[size_t(c.parameterIndex)].type;
        // Starts false, so a mode that no case handles is refused too.
        bool fits = false;
        switch (c.mode) {
        // A trigger can be tested only for being set; IfNot below takes a plain bool.
        case ConditionMode::If: fits = type == ParameterType::Bool || type == ParameterType::Trigger; break;
        case ConditionMode::IfNot: fits = type == ParameterType::Bool; break;
        case ConditionMode::Greater:
        case ConditionMode::Less: fits = type == ParameterType::Float || type == ParameterType::Int; break;
        // Exact comparison is for ints alone; a float parameter has to use Greater or Less.
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: fits = type == ParameterType::Int; break;
        }
        if (!fits) return at + ": the condition does not fit the " + ParameterTypeName(type) + " parameter " + c.parameter;
    }
    return {};
}

std::string AnimatorController::Finish() {
    const std::string self = "Animator controller " + name;
    // Rebuilt from nothing on each run, so a repeated Finish keeps no index from an earlier one.
    drivenParameters.clear();
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (parameters[i].name == parameters[j].name) return self + ": parameter " + parameters[i].name + " is declared twice";
    if (layers.empty()) return self + ": has no layers";
    for (size_t li = 0; li < layers.size(); ++li) {
        AnimatorLayer& layer = layers[li];
        const std::string where = core::Format("{0}: layer {1} ({2})", self, li, layer.name);
        if (layer.states.empty()) return where + ": has no states";
        for (size_t a = 0; a < layer.states.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                if (layer.states[a].name == layer.states[b].name) return where + ": state " + layer.states[a].name + " is declared twice";
        // Index 0 exists here because a layer without states has already been turned away.
        layer.defaultStateIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (layer.defaultStateIndex < 0) return where + ": no default state " + layer.defaultState;
        // Layer 2 may follow 0 or 1, while layer 0 can only have -1. Following strictly lower
        // layers also rules out cycles.
        if (layer.syncedLayer >= int(li) || layer.syncedLayer < -1) return where + ": can only follow a layer below it";
        for (AnimatorTransition& t : layer.anyStateTransitions)
            if (std::string e = CheckTransition(t, layer, where + ": any state"); !e.empty()) return e;
        for (AnimatorState& state : layer.states) {
            const std::string at = where + ": state " + state.name;
            for (AnimatorTransition& t : state.transitions)
                if (std::string e = CheckTransition(t, layer, at); !e.empty()) return e;
            // Reset first, so a state whose speed parameter was removed since an earlier Finish
            // does not keep the old index.
            state.speedParameterIndex = -1;
            if (!state.speedParameter.empty()) {
                state.speedParameterIndex = FindParameter(state.speedParameter);
                if (state.speedParameterIndex < 0 || parameters[size_t(state.speedParameterIndex)].type != ParameterType::Float)
                    return at + ": speed parameter " + state.speedParameter + " is not a float parameter";
            }
            // An empty state has no clip and so no curves to check; this skips nothing else, as
            // the curves are the last step for a state.
            if (!state.motion) continue;
            for (const ParameterCurve& pc : state.motion->parameterCurves) {
                const int index = FindParameter(pc.parameter);
                if (index < 0 || parameters[size_t(index)].type != ParameterType::Float)
                    return at + ": clip " + state.motion->name + " drives " + pc.parameter + ", which is not a float parameter";
                // Several clips may drive the same parameter, but its index is listed once, in the
                // order first met.
                if (std::find(drivenParameters.begin(), drivenParameters.end(), index) == drivenParameters.end())
                    drivenParameters.push_back(index);
            }
        }
    }
    finished = true;
    return {};
}

} // namespace lurch::engine::animation
