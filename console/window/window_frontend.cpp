// The window front-end.  Three threads: the first runs SDL's event loop
// (keys, the close request, showing frames, and the report and critical
// boxes, each a small window of the program's own) and never leaves it;
// the routine's thread runs the routine on the console, and for a box
// hands it to the first thread and waits for the answer; the housekeeping
// thread starts the routine's thread, builds a frame about 31 times a
// second, passes a close signal on and, once the run is over, ends the
// process.  Every SDL video call is made on the first thread.
#include "console/window/window_frontend.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/report_box.h"
#include "console/start.h"
#include "console/text_console.h"
#include "console/window/box_picture.h"
#include "console/window/frame.h"
#include "console/window/key_map.h"

namespace console::window {
namespace {

using Clock = std::chrono::steady_clock;

// About 31 frames a second.
constexpr auto frame_period = std::chrono::microseconds(1'000'000 / 31);
// Each phase of the text cursor's blink; it restarts lit whenever the
// screen changes, so the cursor shows right after each echo.
constexpr auto blink_phase = std::chrono::milliseconds(530);

constexpr const char* window_title = "Radiation";

// SIGHUP, SIGINT and SIGTERM act as the close box.  The handler only
// raises this flag, which is file-scope because a signal handler reaches
// nothing else (a lock-free atomic, safe in a handler); the housekeeping
// thread, awake about 31 times a second, passes it on.
std::atomic<bool> close_signal{false};
static_assert(std::atomic<bool>::is_always_lock_free);
void on_close_signal(int) { close_signal.store(true); }

// False, with every action as it was, when one cannot be set.
bool install_close_signals() {
  constexpr int close_signals[] = {SIGHUP, SIGINT, SIGTERM};
  struct sigaction action {};
  action.sa_handler = on_close_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction previous[std::size(close_signals)];
  for (std::size_t i = 0; i < std::size(close_signals); ++i) {
    if (sigaction(close_signals[i], &action, &previous[i]) != 0) {
      // The actions were read back from the kernel: putting them back cannot fail.
      while (i-- > 0) (void)sigaction(close_signals[i], &previous[i], nullptr);
      return false;
    }
  }
  return true;
}

// Standard error goes to /dev/null while a display is tried: a library
// that cannot connect (libwayland without XDG_RUNTIME_DIR, Xlib refused
// by the server) writes its complaint there, and the person is about to
// use that terminal for the run.  The program is still one thread then.
class QuietStandardError {
 public:
  QuietStandardError() {
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0) return;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || dup2(null, STDERR_FILENO) < 0) {
      if (null >= 0) close(null);
      close(saved_);
      saved_ = -1;  // not quieted: the libraries may speak, the run goes on
      return;
    }
    close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    int status;
    do status = dup2(saved_, STDERR_FILENO);
    while (status < 0 && errno == EINTR);
    if (status < 0) {
      // Whatever the program would report later would be lost unseen.
      static const char message[] = "radiation: cannot give standard error back\n";
      (void)!write(saved_, message, sizeof message - 1);
      std::_Exit(EXIT_FAILURE);
    }
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// SDL's video with a driver that shows a window to a person: X11 when
// DISPLAY is set, Wayland when WAYLAND_DISPLAY is, named so that SDL never
// falls back to an off-screen or dummy driver, whatever SDL_VIDEODRIVER says.
bool start_video() {
  constexpr struct {
    const char* variable;
    const char* driver;
  } drivers[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
  for (const auto& d : drivers) {
    const char* value = std::getenv(d.variable);
    if (value == nullptr || *value == '\0') continue;
    // SDL_Quit clears every hint: set for each try.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, d.driver, SDL_HINT_OVERRIDE);
    // A calculator that sits waiting for a key should not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Frames are plain pixels put on screen as they are: the platform's own
    // framebuffer, with no OpenGL behind it (which, on a machine without a
    // graphics card, spends threads and time on a software renderer).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The close signals are the program's own (install_close_signals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_LogSetOutputFunction(discard_log, nullptr);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      const char* current = SDL_GetCurrentVideoDriver();
      if (current != nullptr && std::strcmp(current, d.driver) == 0) return true;
    }
    SDL_Quit();
  }
  return false;
}

// Shows a picture 1:1, centred on black and clipped, on the window's
// surface, which is got afresh each time: a change of size replaces it.
void put_on_window(SDL_Window* window, const std::uint32_t* pixels, int width, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  if (SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) return;
  const Placement p = centred(width, height, surface->w, surface->h);
  if (p.width > 0) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(p.source_y) * width + p.source_x;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(p.target_y) * surface->pitch +
               static_cast<std::ptrdiff_t>(p.target_x) * surface->format->BytesPerPixel;
    const int converted = SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_ARGB8888, from, width * 4,
                                            surface->format->format, to, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (converted != 0) return;
  }
  SDL_UpdateWindowSurface(window);
}

// A window that keeps the size it was made with where the window manager
// lets it.
void fix_size(SDL_Window* window, int width, int height) {
  SDL_SetWindowMinimumSize(window, width, height);
  SDL_SetWindowMaximumSize(window, width, height);
}

// A box shown: its window, above every other and with no owner, so the
// console's window is not disabled and goes on showing its screen and
// taking keys and a close request; events of the box's window while no
// box is shown go nowhere.
struct OpenBox {
  SDL_Window* window = nullptr;
  Uint32 id = 0;
  BoxState state;
  BoxLayout layout;
  std::vector<std::uint32_t> pixels;
  std::optional<std::size_t> pressed;  // the button the mouse went down on
};

// The front-end's whole state: the console's window, the console, the
// frames between the housekeeping thread and the first, and the boxes.
// The boxes are asked for on the routine's thread and shown by the first
// thread, which an event wakes for each.
class Frontend final : public Platform {
 public:
  Frontend(SDL_Window* window, Uint32 first_event)
      : window_(window), window_id_(SDL_GetWindowID(window)), frame_event_(first_event), box_event_(first_event + 1) {}

  // The first thread never leaves SDL's events, so the housekeeping
  // thread runs the run: the routine's thread, the frames, the end.
  [[noreturn]] void run(Routine routine) {
    std::thread([this, routine] { run_to_end(console_, routine, [this] { build_frames(); }); }).detach();
    SDL_ShowWindow(window_);
    event_loop();
  }

  ReportAnswer show_report(const std::string& caption, const std::string& text) override {
    return boxes_.ask({false, caption, text});
  }
  void show_critical(const std::string& caption, const std::string& text) override {
    boxes_.ask({true, caption, text});
  }
  [[noreturn]] void end_process() override {
    // The window goes away with the process; nothing else was changed.
    std::_Exit(EXIT_SUCCESS);
  }

 private:
  // --- the housekeeping thread, until the shut-down starts ---
  void build_frames() {
    const Font& font = embedded_font();
    std::vector<std::uint32_t> pixels(frame_pixels);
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
      if (close_signal.load()) console_.request_stop();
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
      build_frame(image, font, cursor_on, pixels);
      built_version = version;
      built_cursor = cursor_on;
      built_any = true;
      {
        std::lock_guard lock(frame_mutex_);
        frame_.swap(pixels);
        frame_fresh_ = true;
      }
      if (!frame_event_pending_.exchange(true, std::memory_order_acq_rel)) {
        if (!push_event(frame_event_)) frame_event_pending_.store(false, std::memory_order_release);
      }
    }
  }

  // From any thread.
  static bool push_event(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return SDL_PushEvent(&event) == 1;
  }

  // --- the first thread ---
  [[noreturn]] void event_loop() {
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
      if (event.type == box_event_) {
        open_box();
        continue;
      }
      switch (event.type) {
        case SDL_KEYDOWN:
          if (const auto target = target_of(event.key.windowID)) key_down(event.key, *target);
          break;
        case SDL_TEXTINPUT:
          if (const auto target = target_of(event.text.windowID)) typed(event.text.text, *target);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (target_of(event.button.windowID) == Target::box) box_mouse(event.button);
          break;
        case SDL_QUIT:
          close_console();
          break;
        case SDL_WINDOWEVENT:
          window_event(event.window);
          break;
        default:
          break;
      }
    }
  }

  enum class Target { console, box };

  // Where a window's events go; nothing for a box already gone.
  std::optional<Target> target_of(Uint32 window_id) const {
    if (box_ && window_id == box_->id) return Target::box;
    if (window_id == window_id_ || window_id == 0) return Target::console;
    return std::nullopt;
  }

  void window_event(const SDL_WindowEvent& event) {
    const auto target = target_of(event.windowID);
    if (!target) return;
    switch (event.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (*target == Target::box) show_box();
        else show_picture();
        break;
      case SDL_WINDOWEVENT_CLOSE:
        // Closing the box's window counts as Yes (or OK).
        if (*target == Target::box) answer_box(box_->state.request.critical ? BoxAnswer::ok : BoxAnswer::yes);
        else close_console();
        break;
      default:
        break;
    }
  }

  // The close box, or a termination signal: the window stays until the
  // shut-down ends the process.
  void close_console() {
    if (close_requested_) return;
    close_requested_ = true;
    console_.request_stop();
  }

  void key_down(const SDL_KeyboardEvent& key, Target target) {
    const MappedKey result = map_key(key.keysym);
    // SDL sends a key's text as the event right after its key event.
    SDL_Event next;
    const bool text_follows = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                              next.type == SDL_TEXTINPUT;
    const auto drop_text = [&] {
      if (text_follows) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    };
    // At the box only key codes count: a key without one, Pause and
    // Ctrl+Break do nothing there.
    const bool console = target == Target::console;
    switch (result.action) {
      case KeyAction::code:
        drop_text();
        if (console) console_.key_press(result.code);
        else box_code(result.code);
        break;
      case KeyAction::no_code:
        drop_text();
        if (console && !key.repeat) console_.key_press(std::nullopt);
        break;
      case KeyAction::from_text:
        if (console && !text_follows && !key.repeat) console_.key_press(std::nullopt);
        break;
      case KeyAction::pause:
        if (console && !key.repeat) console_.pause_key();
        break;
      case KeyAction::ctrl_break:
        if (console) console_.request_stop();
        break;
      case KeyAction::resize:
      case KeyAction::none:
        break;  // the terminal's alone
    }
  }

  void typed(const char* text, Target target) {
    const std::string codes = codes_of_text(text);
    if (target == Target::box) {
      for (char c : codes) {
        if (!box_) break;  // answered by an earlier one
        box_code(KeyCode::byte(static_cast<std::uint8_t>(c)));
      }
      return;
    }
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
    {
      std::lock_guard lock(frame_mutex_);
      if (!frame_fresh_) return;
      frame_fresh_ = false;
      shown_.swap(frame_);
    }
    show_picture();
  }

  // The picture shown last, again: after a change of size, an exposure.
  void show_picture() { put_on_window(window_, shown_.data(), frame_width, frame_height); }

  // --- the boxes, on the first thread ---

  // The routine's thread, asking for a box: wakes the first thread.
  bool wake_for_box() const { return push_event(box_event_); }

  void open_box() {
    if (box_) return;
    try {
      if (std::optional<BoxRequest> request = boxes_.take()) show_new_box(std::move(*request));
    } catch (const std::bad_alloc&) {
      // The critical box of exhausted memory may find none left to be
      // drawn: a box that fails to show.
      box_.reset();
      boxes_.answer(ReportAnswer::not_shown);
    }
  }

  void show_new_box(BoxRequest request) {
    OpenBox box;
    box.state = BoxState{std::move(request)};
    box.layout = lay_out_box(box.state);
    box.pixels.resize(static_cast<std::size_t>(box.layout.width()) * static_cast<std::size_t>(box.layout.height()));
    draw_box(box.layout, box.state, embedded_font(), box.pixels);
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int centre = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
    // One window serves every box of the run: hidden once answered, never
    // destroyed, so nothing the window system still sends or asks about a
    // box just answered can find its window gone.
    if (box_window_ == nullptr) {
      box_window_ = SDL_CreateWindow(box.state.request.caption.c_str(), centre, centre, box.layout.width(),
                                     box.layout.height(), SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_UTILITY);
    } else {
      SDL_SetWindowTitle(box_window_, box.state.request.caption.c_str());
      SDL_SetWindowMinimumSize(box_window_, 1, 1);
      SDL_SetWindowMaximumSize(box_window_, box.layout.width(), box.layout.height());
      SDL_SetWindowSize(box_window_, box.layout.width(), box.layout.height());
      SDL_SetWindowPosition(box_window_, centre, centre);
    }
    if (box_window_ == nullptr || SDL_GetWindowSurface(box_window_) == nullptr) {
      // A box that fails to show counts as Yes.
      boxes_.answer(ReportAnswer::not_shown);
      return;
    }
    box.window = box_window_;
    box.id = SDL_GetWindowID(box_window_);
    fix_size(box.window, box.layout.width(), box.layout.height());
    box_ = std::move(box);
    show_box();
    SDL_ShowWindow(box_->window);
    SDL_RaiseWindow(box_->window);
  }

  void show_box() {
    if (box_) put_on_window(box_->window, box_->pixels.data(), box_->layout.width(), box_->layout.height());
  }

  void box_code(KeyCode code) {
    const bool no_focused = box_->state.no_focused;
    const BoxAnswer answer = box_key(box_->state, code);
    if (answer != BoxAnswer::none) {
      answer_box(answer);
    } else if (box_->state.no_focused != no_focused) {
      draw_box(box_->layout, box_->state, embedded_font(), box_->pixels);
      show_box();
    }
  }

  // A button pressed and let go over the same one presses it.
  void box_mouse(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT) return;
    // Where the picture stands on the box's window (centred, should the
    // window manager have sized it otherwise).
    int width = 0, height = 0;
    SDL_GetWindowSize(box_->window, &width, &height);
    const Placement p = centred(box_->layout.width(), box_->layout.height(), width, height);
    const auto under =
        button_at(box_->layout, box_->state, button.x - p.target_x + p.source_x, button.y - p.target_y + p.source_y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
      box_->pressed = under;
      return;
    }
    if (under && under == box_->pressed) answer_box(box_buttons(box_->state)[*under].answer);
    else box_->pressed.reset();
  }

  void answer_box(BoxAnswer answer) {
    SDL_HideWindow(box_->window);
    box_.reset();
    boxes_.answer(report_answer(answer));
  }

  SDL_Window* window_;
  Uint32 window_id_;
  Uint32 frame_event_;
  Uint32 box_event_;
  BoxHandover boxes_{[this] { return wake_for_box(); }};
  TextConsole console_{*this};

  std::mutex frame_mutex_;
  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(frame_pixels);
  bool frame_fresh_ = false;
  std::atomic<bool> frame_event_pending_{false};
  std::atomic<bool> rebuild_needed_{false};

  // The first thread's own.
  std::vector<std::uint32_t> shown_ = std::vector<std::uint32_t>(frame_pixels);
  bool close_requested_ = false;
  SDL_Window* box_window_ = nullptr;  // made for the first box
  std::optional<OpenBox> box_;
};

// Opens the console's window, with every complaint of the libraries kept
// off the terminal.
SDL_Window* open_window(Uint32& first_event) {
  QuietStandardError quiet;
  if (!start_video()) return nullptr;
  SDL_Window* window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        frame_width, frame_height, SDL_WINDOW_HIDDEN);
  // One event for a frame to show, one for a box to open.
  first_event = SDL_RegisterEvents(2);
  if (window == nullptr || first_event == static_cast<Uint32>(-1) || SDL_GetWindowSurface(window) == nullptr) {
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  fix_size(window, frame_width, frame_height);
  return window;
}

}  // namespace

bool try_run(Routine routine) {
  Uint32 first_event = 0;
  SDL_Window* window = open_window(first_event);
  if (window == nullptr) return false;
  if (!install_close_signals()) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return false;
  }
  Frontend frontend(window, first_event);  // lives until the process ends
  frontend.run(routine);
}

}  // namespace console::window
