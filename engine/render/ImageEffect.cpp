/*
 * Registers the effect's material by name as a reflected field.
 */
#include "engine/render/ImageEffect.h"

namespace lurch::engine::render {

void ImageEffect::Describe(core::TypeBuilder<ImageEffect>& t) { t.Field("material", &ImageEffect::material); }

} // namespace lurch::engine::render
