/*
 * Gives the reflection system the component's three fields by name, so they can be reached without
 * knowing the class.
 */
#include "engine/ui/LayoutElement.h"

namespace lurch::engine::ui {

void LayoutElement::Describe(core::TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

} // namespace lurch::engine::ui
