/*
 * Opens an SDL window with a GL context and handles its events, clearing and buffer swaps. Create
 * tries the context kinds in table order and returns either a finished window or an error text.
 * PumpEvents measures the window, hands events to the translator, then carries the input state's
 * cursor wishes over to SDL.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/platform/SdlInputTranslator.h"

namespace lurch::engine::platform {

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before the window it was made for, and the video subsystem last. Null
    // members are skipped, so a half-built set from a failed Create can be destroyed too.
    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    const char* name;
};

// The order is the preference: Create stops at the first entry that yields a context.
constexpr ContextRequest CONTEXT_REQUESTS[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

// glGetString can return null, from which a std::string must not be built, hence the "?".
std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

} // namespace

WindowResult Window::Create(const WindowSettings& settings) {
    // Our own SIGINT/SIGTERM handling (QuitSignal) works the same with and without a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A failure here returns before Handles exists, so its destructor does not shut down a
    // subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {nullptr, std::string("cannot start SDL video: ") + SDL_GetError()};
    auto handles = std::make_unique<Handles>(); // from here on, failure also shuts video down

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A zero or negative size is raised to 1: 0 x 720 becomes 1 x 720.
    const int width = std::max(settings.width, 1);
    const int height = std::max(settings.height, 1);

    std::string failures;
    bool gles = false;
    for (const ContextRequest& request : CONTEXT_REQUESTS) {
        // Drops what the previous attempt set. The attributes must be in place before
        // SDL_CreateWindow, which picks the pixel format from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // The visual can depend on the context kind, so each attempt gets a fresh window.
        handles->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           width, height, flags);
        // Creating the context also makes it current, which the swap interval and GlString calls
        // further down need.
        if (handles->window) handles->context = SDL_GL_CreateContext(handles->window);
        if (handles->context) {
            gles = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        // SDL_GetError is read before the window is destroyed, since later SDL calls may replace
        // the message.
        failures += std::string(failures.empty() ? "" : "; ") + request.name + ": " + SDL_GetError();
        if (handles->window) SDL_DestroyWindow(handles->window);
        // Without this, a failed last attempt would leave ~Handles to destroy the same window
        // again.
        handles->window = nullptr;
    }
    if (!handles->context) return {nullptr, "cannot create a window with a GL context (" + failures + ")"};

    auto window = std::unique_ptr<Window>(new Window(std::move(handles)));
    window->gles = gles;
    // Active only if SDL accepted the interval; a refusal leaves frame pacing to the caller.
    window->vsyncActive = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    const char* driver = SDL_GetCurrentVideoDriver();
    window->videoDriver = driver ? driver : "?";
    window->contextDescription = GlString(GL_VERSION) + " / " + GlString(GL_RENDERER);
    return {std::move(window), {}};
}

Window::Window(std::unique_ptr<Handles> h) : handles(std::move(h)) {}

// Defaulted here because unique_ptr needs the complete Handles type to delete it.
Window::~Window() = default;

void Window::PumpEvents() {
    input::InputState* in = input::InputState::ForCurrent();
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(handles->window, &windowWidth, &windowHeight);
    DrawableSize(drawableWidth, drawableHeight);
    InputTranslation how;
    how.windowWidth = windowWidth;
    how.windowHeight = windowHeight;
    // Drawable pixels per window unit: a 1280-wide window with a 2560-wide drawable gives 2. A
    // zero window size falls back to 1 instead of dividing by zero.
    how.pixelScaleX = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f;
    how.pixelScaleY = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f;
    how.mouseAsTouch = SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closeRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        // Without an input state the queue is still drained, so a close request is noticed either
        // way.
        if (in) TranslateInputEvent(event, *in, how);
    }
    if (in) {
        // SDL is called just when the wish differs from the value last applied.
        if (in->CursorLocked() != cursorLocked) {
            cursorLocked = in->CursorLocked();
            SDL_SetRelativeMouseMode(cursorLocked ? SDL_TRUE : SDL_FALSE);
        }
        if (in->CursorVisible() != cursorVisible) {
            cursorVisible = in->CursorVisible();
            SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
        }
    }
}

void Window::Clear(core::Color color) {
    int width = 0, height = 0;
    // Read again at each clear, so the viewport follows a resized window.
    DrawableSize(width, height);
    glViewport(0, 0, width, height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Swap() { SDL_GL_SwapWindow(handles->window); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(handles->window, &width, &height); }

} // namespace lurch::engine::platform
