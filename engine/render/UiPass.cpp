/*
 * Uploads a UI draw list into streaming buffers and draws its commands in list order, so later
 * ones blend over earlier ones. Draw first turns away lists that are empty or name missing
 * vertices, creates its GL objects on first use, then picks a texture and clip rectangle for each
 * command. It ends by switching depth testing, depth writes and culling back on for whatever is
 * drawn next.
 */
#include "engine/render/UiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/LogOnce.h"
#include "engine/render/detail/Programs.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::render {

static_assert(sizeof(ui::UiVertex) == 20, "UiVertex is uploaded as it is");

UiPass::UiPass() = default;

// Needs the GL context of the objects to be current; the names stay 0 if Draw never created them.
UiPass::~UiPass() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
}

void UiPass::Draw(const ui::DrawList& list, int targetWidth, int targetHeight, detail::Programs& programs,
                  detail::GpuCache& cache, detail::LogOnce& errors, RenderStats& stats) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
    // One scan of all indices here lets the loop below check index ranges alone; a larger index
    // would make the GPU read past the vertex buffer.
    const uint32_t highest = *std::max_element(list.indices.begin(), list.indices.end());
    if (highest >= list.vertices.size()) {
        errors.Error("Renderer: a UI draw list names vertex " + std::to_string(highest) + " of " +
                             std::to_string(list.vertices.size()) + "; the list is skipped");
        return;
    }
    detail::GlProgram* program = programs.Ui();
    if (!program) return;
    // The vertex array remembers the attribute layout, so it is described once while the buffer
    // contents are replaced on each call.
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const GLsizei stride = sizeof(ui::UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ui::UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ui::UiVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(ui::UiVertex, r)));
    }
    // The index buffer binding belongs to the bound vertex array, so this must come before it;
    // otherwise another array's binding would change.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(ui::UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);

    // A list without a screen size is taken to be in target pixels. A 1920x1080 list on a 960x540
    // target gives scales of 0.5, needed for the clip rectangles because glScissor works in target
    // pixels.
    const float screenW = float(list.screenWidth > 0 ? list.screenWidth : targetWidth);
    const float screenH = float(list.screenHeight > 0 ? list.screenHeight : targetHeight);
    const float scaleX = float(targetWidth) / screenW, scaleY = float(targetHeight) / screenH;
    program->Use();
    program->Set("uScreen", core::Vec2(screenW, screenH));
    glViewport(0, 0, targetWidth, targetHeight);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0 + detail::Programs::MAIN_TEXTURE_UNIT);

    const size_t indexCount = list.indices.size();
    for (const ui::DrawCommand& command : list.commands) {
        if (command.indexCount == 0) continue;
        // Widened before adding, so a huge offset plus its count cannot wrap around and pass the
        // test.
        if (uint64_t(command.indexOffset) + command.indexCount > indexCount) {
            errors.Error("Renderer: a UI command names indices " + std::to_string(command.indexOffset) +
                                 ".." + std::to_string(uint64_t(command.indexOffset) + command.indexCount) + " of " +
                                 std::to_string(indexCount) + "; skipped");
            continue;
        }
        // The command's image goes before its external texture; with neither, the white texture is
        // bound.
        unsigned texture = 0;
        bool flip = false, alphaOnly = false;
        if (command.image) {
            texture = cache.UiImageFor(command.image, alphaOnly);
            if (!texture) continue;
        } else if (command.externalTexture) {
            texture = cache.External(command.externalTexture);
            flip = true; // GPU pictures keep their bottom row first
            if (!texture) {
                errors.Error("Renderer: UI texture id " + std::to_string(command.externalTexture) +
                                     " names no live texture; skipped");
                continue;
            }
        } else {
            texture = cache.WhiteTexture();
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        program->Set("uFlipV", flip ? 1.0f : 0.0f);
        program->Set("uAlphaOnly", alphaOnly ? 1.0f : 0.0f);
        // A width of 0 or less means no clipping, while a height of 0 or less clips everything
        // away.
        if (command.clip.width > 0) {
            const int x = int(std::floor(float(command.clip.x) * scaleX));
            const int w = int(std::ceil(float(command.clip.width) * scaleX));
            const int h = int(std::ceil(float(std::max(command.clip.height, 0)) * scaleY));
            const int top = int(std::floor(float(command.clip.y) * scaleY));
            glEnable(GL_SCISSOR_TEST);
            // glScissor measures from the bottom: on a target 100 high, top 10 and height 20 give
            // y = 100 - 10 - 20 = 70.
            glScissor(x, targetHeight - top - h, w, h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound, the pointer is a byte offset: first index 6 means 24.
        glDrawElements(GL_TRIANGLES, GLsizei(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(command.indexOffset) * sizeof(uint32_t)));
        ++stats.uiCommands;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

} // namespace lurch::engine::render
