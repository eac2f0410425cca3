/*
 * Registers the fit settings for both axes by name; no sizing happens here.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace lurch::engine::ui {

void ContentSizeFitter::Describe(core::TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace lurch::engine::ui
