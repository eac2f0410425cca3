/*
 * Keeps the values of the parameters an animator declares and decides from them whether a
 * transition may be taken. Reset gives each definition one slot at the same index and keeps only a
 * pointer to the list, so that list must stay alive and in place while the set is used.
 */
#include "engine/animation/ParameterSet.h"

namespace lurch::engine::animation {

void ParameterSet::Reset(const std::vector<AnimatorParameter>& defs) {
    definitions = &defs;
    slots.clear();
    for (const AnimatorParameter& p : defs) slots.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

int ParameterSet::Find(std::string_view name) const {
    if (!definitions) return -1;
    for (size_t i = 0; i < definitions->size(); ++i)
        if ((*definitions)[i].name == name) return int(i);
    return -1;
}

// An index outside the slots never holds, whatever the mode. Ints are compared as floats: value 3
// passes Greater with threshold 2.5.
bool ParameterSet::Holds(const TransitionCondition& c) const {
    if (c.parameterIndex < 0 || c.parameterIndex >= Count()) return false;
    const Slot& s = slots[size_t(c.parameterIndex)];
    const bool isInt = Definition(c.parameterIndex).type == ParameterType::Int;
    switch (c.mode) {
    case ConditionMode::If: return s.b;
    case ConditionMode::IfNot: return !s.b;
    case ConditionMode::Greater: return isInt ? float(s.i) > c.threshold : s.f > c.threshold;
    case ConditionMode::Less: return isInt ? float(s.i) < c.threshold : s.f < c.threshold;
    case ConditionMode::Equals: return float(s.i) == c.threshold;
    case ConditionMode::NotEqual: return float(s.i) != c.threshold;
    }
    return false;
}

// All conditions must hold, so a transition without conditions holds at once.
bool ParameterSet::Holds(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

void ParameterSet::ConsumeTriggers(const AnimatorTransition& t) {
    for (const TransitionCondition& c : t.conditions)
        if (c.parameterIndex >= 0 && Definition(c.parameterIndex).type == ParameterType::Trigger)
            slots[size_t(c.parameterIndex)].b = false;
}

} // namespace lurch::engine::animation
