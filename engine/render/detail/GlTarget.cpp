/*
 * Builds framebuffers with colour and optional depth storage, and recycles them through a pool.
 * Create begins by releasing what the target held and, if the driver finds the new framebuffer
 * incomplete, releases again and reports why. Acquire hands out an idle entry whose size, sample
 * count and depth all match, or creates one. EndFrame takes every entry back and drops those idle
 * for too long, so a pooled pointer must not be kept past it.
 */
#include "engine/render/detail/GlTarget.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "engine/core/Log.h"

namespace lurch::engine::render::detail {

namespace {
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}
} // namespace

bool GlTarget::Create(int w, int h, int sampleCount, bool withDepth, std::string& error) {
    // Lets a target be created again at another size without leaking its old GL objects.
    Release();
    width = w;
    height = h;
    samples = sampleCount < 1 ? 1 : sampleCount;
    depth = withDepth;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (samples > 1) {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    } else {
        glGenTextures(1, &colorTexture);
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // No mipmaps are made, so GL's default minifying filter would leave the texture
        // incomplete. Clamping stops filtering at one border from blending in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // Depth and colour must have the same sample count, or the framebuffer is incomplete.
        if (samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is bound on return, whether creation worked or not; the caller's earlier
    // binding is not restored.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer " + std::to_string(w) + "x" + std::to_string(h) + " with " + std::to_string(samples) +
                " samples is incomplete (status " + Hex(status) + ")";
        Release();
        return false;
    }
    return true;
}

void GlTarget::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorTexture) glDeleteTextures(1, &colorTexture);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    // With the names zeroed a second Release deletes nothing, and Matches fails until the next
    // Create.
    fbo = colorTexture = colorBuffer = depthBuffer = 0;
}

GlTarget* TargetPool::Acquire(int width, int height, int samples, bool depth) {
    for (Entry& e : entries)
        if (!e.inUse && e.target->Matches(width, height, samples, depth)) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.target.get();
        }
    auto target = std::make_unique<GlTarget>();
    std::string error;
    if (!target->Create(width, height, samples, depth, error)) {
        core::Log::Error("Renderer: " + error);
        return nullptr;
    }
    // Entries own their targets through unique_ptr, so when the vector grows, pointers handed out
    // earlier stay valid.
    entries.push_back({std::move(target), true, 0});
    return entries.back().target.get();
}

// Only marks the entry free, so a later pass in the same frame can take it; the GL objects stay.
void TargetPool::Release(GlTarget* target) {
    for (Entry& e : entries)
        if (e.target.get() == target) e.inUse = false;
}

void TargetPool::EndFrame() {
    constexpr int KEEP_FRAMES = 120;
    for (auto it = entries.begin(); it != entries.end();) {
        it->inUse = false;
        // Acquire sets the count back to 0, so a target is freed at the 121st EndFrame after it
        // was last acquired.
        if (++it->idleFrames > KEEP_FRAMES) {
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace lurch::engine::render::detail
