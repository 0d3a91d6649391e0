/*
 * Opens the SDL window and renderer, then acts as the bridge between SDL and a World. Open builds
 * the parts in order and returns null if one fails; Attach then gives the world its renderer and
 * minimise handler. PumpEvents drains SDL's queue into Input and Application, with pointer
 * positions going through ToScreen and letterbox_. UpdateViewport refits that letterbox when the
 * window changes size or goes fullscreen, so drawing and pointer positions share one rectangle.
 */
#include "engine/app/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {

namespace {

KeyCode MapKey(SDL_Keycode k, SDL_Scancode sc) {
    if (sc == SDL_SCANCODE_AC_BACK) return KeyCode::Back;
    // The offset sums need KeyCode to keep its letters, digits and F-keys consecutive, as SDL
    // does: SDLK_c is A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// Input's numbering differs from SDL's, where middle is 2 and right is 3. Other buttons give -1,
// which PumpEvents drops.
int MouseButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& s, std::string* error) {
    // The text is built before the half-made window is destroyed, so SDL's clean-up calls cannot
    // replace the error first.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Picks nearest-pixel scaling, which keeps pixel art sharp. SDL reads this when a texture is
    // created, so it is set before there is a renderer.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, not a finger
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    // Created only once SDL has started, because the destructor shuts the same subsystems down
    // again. From here on, an early return cleans up through it.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Raising both sizes to at least 1 avoids a division by zero; 540x1080 gives 0.5.
    w->aspect_ = static_cast<float>(std::max(s.width, 1)) / static_cast<float>(std::max(s.height, 1));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (w->window_ == nullptr) return fail("cannot open a window");
    SDL_SetWindowMinimumSize(w->window_, 180, 360);
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (s.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    if (w->sdlRenderer_ == nullptr) {
        // No GPU (a virtual display): SDL's own software renderer still draws the window.
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->sdlRenderer_ == nullptr) return fail("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(w->sdlRenderer_, SDL_BLENDMODE_BLEND);
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_);
    // fullscreen_ starts false, so one toggle switches it on. This must follow the creation of
    // renderer_, which the toggle's UpdateViewport uses.
    if (s.fullscreen) w->ToggleFullscreen();
    w->UpdateViewport();
    return w;
}

SdlWindow::~SdlWindow() {
    // Tear-down runs in reverse: the wrapper goes before the SDL renderer it was built on, and
    // that before its window. The null checks cover an Open that stopped halfway.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& SdlWindow::renderer() { return *renderer_; }

// The handler captures this window, so the window must outlive any use the world makes of it.
// Fullscreen is passed on here because Open may have switched it on before there was a world to
// tell.
void SdlWindow::Attach(World& world) {
    world.GetSystem<RenderSystem>().SetRenderer(renderer_.get());
    world.GetSystem<Input>().SetMoveToBackgroundHandler([this] { Minimize(); });
    world.GetSystem<Application>().SetFullscreen(fullscreen_);
}

void SdlWindow::UpdateViewport() {
    int ow = 1, oh = 1;
    // Asks for the output size in pixels, not the window size in points, since the two differ on
    // high-DPI screens.
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    letterbox_ = Letterbox::Fit(ow, oh, aspect_);
    renderer_->SetViewport(letterbox_.x, letterbox_.y, letterbox_.width, letterbox_.height);
}

// Both sizes are read on each call, so a change of pixel density is picked up. With 540x1080
// points on 1080x2160 pixels and no bars, (270, 100) becomes (540, 1960). Points over the bars are
// not clamped and land outside the view.
Vector2 SdlWindow::ToScreen(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    return letterbox_.WindowToView({x, y}, {static_cast<float>(ww), static_cast<float>(wh)},
                                   {static_cast<float>(ow), static_cast<float>(oh)});
}

// Empties the whole queue even after a quit event, so input that arrived with it is still queued.
bool SdlWindow::PumpEvents(World& world) {
    Input& input = world.GetSystem<Input>();
    Application& app = world.GetSystem<Application>();
    bool open = true;
    SDL_Event e;
    auto finger = [&](float nx, float ny) {
        // Finger positions come as fractions of the window.
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // ToScreen takes points, so 0.5 across a 540-point window is passed as 270.
        return ToScreen(nx * static_cast<float>(ww), ny * static_cast<float>(wh));
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: app.SetFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: app.SetMinimized(true); break;
                    // Several events can announce that the window is back; SetMinimized ignores
                    // the repeats.
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: app.SetMinimized(false); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateViewport(); break;
                    default: break;
                }
                break;
            // Mobile systems report going to the background this way, and it counts as being
            // minimised.
            case SDL_APP_WILLENTERBACKGROUND: app.SetMinimized(true); break;
            case SDL_APP_DIDENTERFOREGROUND: app.SetMinimized(false); break;
            case SDL_MOUSEMOTION:
                // SDL also turns touches into mouse events marked with this id. On a touch device
                // they are dropped, because the finger cases below already queue the same touch.
                if (e.motion.which == SDL_TOUCH_MOUSEID && input.touchDevice()) break;
                input.QueueMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID && input.touchDevice()) break;
                int b = MouseButton(e.button.button);
                if (b >= 0) {
                    input.QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                           ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
                // Flipped ("natural") scrolling arrives with its signs reversed. Undoing that
                // gives the game one direction whatever the system setting: a flipped -1 becomes
                // 1.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                    dx = -dx;
                    dy = -dy;
                }
                input.QueueMouseWheel({dx, dy});
                break;
            }
            case SDL_FINGERDOWN:
                // The finger id stays the same from down to up, which keeps several touches apart.
                input.QueueTouch(static_cast<int64_t>(e.tfinger.fingerId), InputEvent::Type::TouchDown, finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                input.QueueTouch(static_cast<int64_t>(e.tfinger.fingerId), InputEvent::Type::TouchMove, finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                input.QueueTouch(static_cast<int64_t>(e.tfinger.fingerId), InputEvent::Type::TouchUp, finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // A held key sends repeated downs; skipping them queues one press and stops F11
                // from toggling over and over.
                if (down && e.key.repeat) break;
                KeyCode k = MapKey(e.key.keysym.sym, e.key.keysym.scancode);
                // Application is told here because ToggleFullscreen has no world to reach it
                // through. F11 is still queued as a key afterwards.
                if (k == KeyCode::F11 && down) {
                    ToggleFullscreen();
                    app.SetFullscreen(fullscreen_);
                }
                if (k != KeyCode::None) input.QueueKey(k, down);
                break;
            }
            default:
                break;
        }
    }
    // Checked after the loop, so a Quit asked for by the game closes the window even when no event
    // arrived.
    if (app.quitRequested()) open = false;
    return open;
}

// The null pointer leaves the event in the queue for the next PumpEvents to handle.
void SdlWindow::WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void SdlWindow::Present() { SDL_RenderPresent(sdlRenderer_); }

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // Desktop fullscreen keeps the screen's resolution, so the output size may change and the view
    // is refitted straight after.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateViewport();
}

void SdlWindow::Minimize() { SDL_MinimizeWindow(window_); }

Image SdlWindow::ReadPixels() const { return renderer_->ReadPixels(); }

std::string SdlWindow::driverDescription() const {
    // Zeroed first, so a failed query leaves the name null and prints "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    const char* video = SDL_GetCurrentVideoDriver();
    return std::string(video ? video : "?") + " / " + (info.name ? info.name : "?");
}

}  // namespace engine
