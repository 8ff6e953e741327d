/*
 * Feeds window events into the engine and its input once per frame, and shows the finished frame
 * at the end. Two engine hooks do this: the poll hook drains SDL's queue, turning the left mouse
 * button into touches and passing on keys, text, focus and pause, and the present hook calls the
 * renderer's EndFrame. The hook ids are shared file state that records whether the pair is
 * installed.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"

namespace platform::render
{
namespace
{
Engine::HookId g_Poll = 0, g_Present = 0;

void PollEvents()
{
    Input& input = Input::Get();
    Renderer& r = Renderer::Get();
    // Off-screen, or before the renderer is ready, SDL's queue is left unread; the input frame
    // below still begins.
    if (!r.IsOffscreen() && r.IsReady())
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            switch (e.type)
            {
                case SDL_QUIT: Engine::Get().SendQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PushTouch(TouchPhase::Began, r.WindowToTarget({float(e.button.x), float(e.button.y)}));
                    break;
                case SDL_MOUSEMOTION:
                    // The motion state is a mask of held buttons, so plain hovering is dropped and
                    // only a left-button drag gives Moved.
                    if (e.motion.state & SDL_BUTTON_LMASK)
                        input.PushTouch(TouchPhase::Moved, r.WindowToTarget({float(e.motion.x), float(e.motion.y)}));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.PushTouch(TouchPhase::Ended, r.WindowToTarget({float(e.button.x), float(e.button.y)}));
                    break;
                case SDL_KEYDOWN:
                    switch (e.key.keysym.sym)
                    {
                        case SDLK_ESCAPE:
                        case SDLK_AC_BACK: input.PushBack(); break;
                        case SDLK_BACKSPACE: input.PushKey(KeyCode::Backspace); break;
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER: input.PushKey(KeyCode::Return); break;
                        case SDLK_LEFT: input.PushKey(KeyCode::Left); break;
                        case SDLK_RIGHT: input.PushKey(KeyCode::Right); break;
                        case SDLK_DELETE: input.PushKey(KeyCode::Delete); break;
                        default: break;
                    }
                    break;
                // Typed characters come from here rather than from key-down, so keyboard layout
                // and input methods are already applied.
                case SDL_TEXTINPUT: input.PushText(e.text.text); break;
                case SDL_WINDOWEVENT:
                    // The window's pixels may be gone: draw the next frame in full.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        render::Renderer::Get().Invalidate();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::Get().SetFocus(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Get().SetFocus(false);
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::Get().SetPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) Engine::Get().SetPause(false);
                    break;
                default: break;
            }
        }
    }
    // Runs after the queue is drained, so this frame's events are already pushed when it begins.
    input.BeginFrame();
}
}  // namespace

void InstallFrameHooks()
{
    // A non-zero id means the hooks are in place; a second call must not add them again, or each
    // frame would be polled and presented twice.
    if (g_Poll) return;
    g_Poll = Engine::Get().AddFrameHook(FramePhase::PollInput, PollEvents);
    g_Present = Engine::Get().AddFrameHook(FramePhase::Present, [] { Renderer::Get().EndFrame(); });
}

void RemoveFrameHooks()
{
    Engine::Get().RemoveFrameHook(g_Poll);
    Engine::Get().RemoveFrameHook(g_Present);
    // Clearing g_Poll is what lets InstallFrameHooks register again.
    g_Poll = g_Present = 0;
}
}  // namespace platform::render
