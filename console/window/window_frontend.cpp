// The window front-end.  Three threads: the first runs SDL's event loop
// (keys, the close request, showing frames); the routine's thread runs the
// routine on the console; the housekeeping thread builds a frame about 31
// times a second and carries out the shut-down.  The reports are SDL
// message boxes, shown on the routine's thread while the window stays live.
#include "console/window/window_frontend.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/start.h"
#include "console/text_console.h"
#include "console/window/frame.h"
#include "console/window/key_map.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// About 31 frames a second.
constexpr auto frame_period = std::chrono::microseconds(1'000'000 / 31);
// Each phase of the text cursor's blink; it restarts lit whenever the
// screen changes, so the cursor shows right after each echo.
constexpr auto blink_phase = std::chrono::milliseconds(530);

constexpr const char* window_title = "Radiation";

class WindowPlatform final : public Platform {
 public:
  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    // Yes is the Enter default; No has no key (there is no Cancel, so no
    // Escape either).  A box closed any other way counts as Yes.
    enum : int { yes_id = 1, no_id = 2 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, yes_id, "Yes"},
        {0, no_id, "No"},
    };
    int answer = -1;
    if (!show_box(caption, text, buttons, 2, answer)) return ReportAnswer::not_shown;
    return answer == no_id ? ReportAnswer::no : ReportAnswer::yes;
  }

  void show_critical(const std::string& caption, const std::string& text) override {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
    };
    int answer = -1;
    show_box(caption, text, buttons, 1, answer);
  }

  [[noreturn]] void end_process() override {
    // The window goes away with the process; nothing else was changed.
    std::_Exit(EXIT_SUCCESS);
  }

 private:
  // A modal box with no parent window: the console's window is not disabled
  // and goes on drawing and taking keys while this thread waits here.
  static bool show_box(const std::string& caption, const std::string& text, const SDL_MessageBoxButtonData* buttons,
                       int count, int& answer) {
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;  // no icon
    box.window = nullptr;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = count;
    box.buttons = buttons;
    return SDL_ShowMessageBox(&box, &answer) == 0;
  }
};

class WindowFrontend {
 public:
  WindowFrontend(SDL_Window* window, Uint32 frame_event) : window_(window), frame_event_(frame_event) {}

  [[noreturn]] void run() {
    start_routine_thread(console_);
    std::thread([this] { housekeeping(); }).detach();
    SDL_ShowWindow(window_);
    event_loop();
  }

 private:
  // --- the housekeeping thread ---
  void housekeeping() {
    const window::Font& font = window::embedded_font();
    std::vector<std::uint32_t> pixels(window::frame_pixels);
    std::uint64_t built_version = 0;
    bool built_cursor = false;
    bool cursor_shown = false;  // the text cursor's visibility in the last snapshot
    bool built_any = false;
    Clock::time_point changed_at = Clock::now();
    Clock::time_point next = Clock::now();
    while (!console_.shutdown_started()) {
      next += frame_period;
      const auto now = Clock::now();
      if (next < now) next = now;
      std::this_thread::sleep_until(next);
      // After the shut-down starts no further frame is built or shown.
      if (console_.shutdown_started()) break;
      // While suspended the window keeps its picture.
      if (console_.suspended()) continue;

      // Nothing is copied or drawn while the screen stays as it was and the
      // cursor's blink does not change.
      const std::uint64_t version = console_.screen().version();
      const auto now_drawn = Clock::now();
      if (!built_any || version != built_version) changed_at = now_drawn;
      const bool rebuild = rebuild_needed_.exchange(false, std::memory_order_acq_rel);
      const bool lit = ((now_drawn - changed_at) / blink_phase) % 2 == 0;
      if (built_any && version == built_version && !rebuild && (lit && cursor_shown) == built_cursor) continue;

      const ScreenImage image = console_.screen().snapshot();
      cursor_shown = image.text_cursor_visible;
      const bool cursor_on = cursor_shown && lit;
      window::build_frame(image, font, cursor_on, pixels);
      built_version = version;
      built_cursor = cursor_on;
      built_any = true;
      {
        std::lock_guard lock(frame_mutex_);
        frame_.swap(pixels);
        frame_fresh_ = true;
      }
      if (!frame_event_pending_.exchange(true, std::memory_order_acq_rel)) {
        SDL_Event event{};
        event.type = frame_event_;
        if (SDL_PushEvent(&event) != 1) frame_event_pending_.store(false, std::memory_order_release);
      }
    }
    console_.wait_for_end();
    platform_.end_process();
  }

  // --- the first thread ---
  [[noreturn]] void event_loop() {
    bool close_requested = false;
    for (;;) {
      SDL_Event event;
      if (SDL_WaitEvent(&event) == 0) {
        std::this_thread::sleep_for(frame_period);
        continue;
      }
      if (event.type == frame_event_) {
        frame_event_pending_.store(false, std::memory_order_release);
        show_frame();
        continue;
      }
      switch (event.type) {
        case SDL_KEYDOWN:
          key_down(event.key);
          break;
        case SDL_TEXTINPUT:
          typed(event.text.text);
          break;
        case SDL_QUIT:
          // The close box, or a termination signal: the window stays until
          // the shut-down ends the process.
          if (!close_requested) {
            close_requested = true;
            console_.request_stop();
          }
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_);
          break;
        default:
          break;
      }
    }
  }

  void key_down(const SDL_KeyboardEvent& key) {
    const window::KeyResult result = window::map_key(key.keysym);
    // SDL sends a key's text as the event right after its key event.
    SDL_Event next;
    const bool text_follows = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                              next.type == SDL_TEXTINPUT;
    const auto drop_text = [&] {
      if (text_follows) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    };
    switch (result.action) {
      case window::KeyAction::code:
        drop_text();
        console_.key_press(result.code);
        break;
      case window::KeyAction::no_code:
        drop_text();
        if (!key.repeat) console_.key_press(std::nullopt);
        break;
      case window::KeyAction::from_text:
        if (!text_follows && !key.repeat) console_.key_press(std::nullopt);
        break;
      case window::KeyAction::pause:
        if (!key.repeat) console_.pause_key();
        break;
      case window::KeyAction::ctrl_break:
        console_.request_stop();
        break;
    }
  }

  void typed(const char* text) {
    const std::string codes = window::codes_of_text(text);
    if (codes.empty()) {
      console_.key_press(std::nullopt);  // a key was pressed, though its character has no code
      return;
    }
    for (char c : codes) console_.key_press(KeyCode::byte(static_cast<std::uint8_t>(c)));
  }

  void show_frame() {
    if (console_.shutdown_started()) return;
    if (console_.suspended()) {
      // Keeps the picture of the moment the Pause key was pressed; the
      // frame is built again once the suspension ends.
      rebuild_needed_.store(true, std::memory_order_release);
      return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    {
      std::lock_guard lock(frame_mutex_);
      if (!frame_fresh_) return;
      frame_fresh_ = false;
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      SDL_ConvertPixels(window::frame_width, window::frame_height, SDL_PIXELFORMAT_ARGB8888, frame_.data(),
                        window::frame_width * 4, surface->format->format, surface->pixels, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window_);
  }

  SDL_Window* window_;
  Uint32 frame_event_;
  WindowPlatform platform_;
  TextConsole console_{platform_};

  std::mutex frame_mutex_;
  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(window::frame_pixels);
  bool frame_fresh_ = false;
  std::atomic<bool> frame_event_pending_{false};
  std::atomic<bool> rebuild_needed_{false};
};

}  // namespace

bool try_run_window_frontend() {
  // A calculator that sits waiting for a key should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Frames are plain pixels put on screen as they are: the platform's own
  // framebuffer, with no OpenGL behind it (which, on a machine without a
  // graphics card, spends threads and time on a software renderer).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Window* window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        window::frame_width, window::frame_height, SDL_WINDOW_HIDDEN);
  const Uint32 frame_event = SDL_RegisterEvents(1);
  if (window == nullptr || frame_event == static_cast<Uint32>(-1) || SDL_GetWindowSurface(window) == nullptr) {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return false;
  }
  // Lives until the process ends.
  auto* frontend = new WindowFrontend(window, frame_event);
  frontend->run();
}

}  // namespace console
