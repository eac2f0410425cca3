#pragma once
// The parameter values of one animator, laid out as its controller declares them.
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorTransition.h"

namespace lurch::engine::animation {

class ParameterSet {
public:
    void Reset(const std::vector<AnimatorParameter>& definitions);

    int Count() const { return int(slots.size()); }
    int Find(std::string_view name) const;
    const AnimatorParameter& Definition(int index) const { return (*definitions)[size_t(index)]; }

    float Float(int index) const { return slots[size_t(index)].f; }
    int Int(int index) const { return slots[size_t(index)].i; }
    bool Bool(int index) const { return slots[size_t(index)].b; }
    void SetFloat(int index, float value) { slots[size_t(index)].f = value; }
    void SetInt(int index, int value) { slots[size_t(index)].i = value; }
    void SetBool(int index, bool value) { slots[size_t(index)].b = value; }

    bool Holds(const TransitionCondition& condition) const;
    bool Holds(const AnimatorTransition& transition) const;
    // Clears the triggers the transition's conditions read: taking it uses them up.
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    struct Slot {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    const std::vector<AnimatorParameter>* definitions = nullptr;
    std::vector<Slot> slots;
};

} // namespace lurch::engine::animation
