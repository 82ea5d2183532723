// The line editor: read_value itself, echo, Backspace, TAB and the redraw.
#include "console/line_editor.h"

#include <cstdint>
#include <functional>
#include <string>

#include "console/key_codes.h"

namespace console {

LineEditor::LineEditor(Screen& screen, KeyboardStore& keyboard, const std::atomic<bool>& stop_request)
    : screen_(screen), keyboard_(keyboard), stop_request_(stop_request) {}

namespace {

constexpr std::size_t max_line_length = 255;
constexpr int tab_width = 8;

// One read into a target of either kind.  `store` gives the target the
// value of a valid line.
//
// The target holds the value of the line whenever the read waits for a
// key, as far as anyone can tell: the routine is the only one to look at
// it, and only once read_value has returned, on Enter or abandoned (when it
// halts without using it).  So the target is cleared at the start and
// given the line's value, by the same scan, at those returns alone; each
// key meanwhile is tested against the grammar and the range test only.
template <class Store>
void edit_line(Screen& screen, KeyboardStore& keyboard, const std::atomic<bool>& stop_request,
               TargetKind kind, Store store) {
  const Screen::ReadStart start = screen.begin_read();
  std::string line;
  int pending_spaces = 0;
  store(line);

  const auto stopping = [&] { return stop_request.load(std::memory_order_acquire); };
  const std::function<bool()> stop_waiting = stopping;  // made once a read, not once a key
  for (;;) {
    KeyCode pressed = KeyCode::byte(key::space);  // a TAB's pending space
    if (pending_spaces > 0) {
      --pending_spaces;
    } else if (!keyboard.pop_waiting(pressed, stop_waiting)) {
      store(line);  // abandoned while waiting: the line is not ended
      return;
    }
    if (stopping()) {
      store(line);
      return;
    }
    if (pressed.two_byte) continue;
    const std::uint8_t code = pressed.first;

    switch (code) {
      case key::enter:
        store(line);
        screen.end_read(start.text_cursor_was_visible);  // ends the line too
        return;
      case key::backspace: {
        if (line.empty()) break;
        line.pop_back();
        // The shortened line goes onto a copy of the starting screen, which
        // then replaces the visible one in one change.
        ScreenImage image = screen.starting_screen();
        print_text(image, line, false);
        screen.replace(image);
        break;
      }
      case key::tab:
        pending_spaces = tab_width - static_cast<int>(line.size() % tab_width);
        break;
      case key::bell: {
        const char bell = static_cast<char>(key::bell);
        screen.print_text(std::string_view(&bell, 1), false);
        break;
      }
      // Ignored: they change neither the line nor the screen.
      case key::line_feed:
      case key::vertical_tab:
      case key::form_feed:
      case key::ctrl_backslash:
      case key::ctrl_right_bracket:
      case key::ctrl_6:
      case key::ctrl_minus:
        break;
      default: {
        if (line.size() >= max_line_length) break;
        // The line is tested before the byte is echoed, so a refused byte
        // never reaches the screen: the same screen as echoing it and
        // taking it back, with nothing to redraw.
        line.push_back(static_cast<char>(code));
        if (!line_is_valid(line, kind)) {
          line.pop_back();
          break;
        }
        screen.print_text(std::string_view(&line.back(), 1), false);
        break;
      }
    }
  }
}

}  // namespace

void LineEditor::read_value(radiation::Value& target) {
  edit_line(screen_, keyboard_, stop_request_, TargetKind::number,
            [&](std::string_view line) { target = number_value_of_line(line); });
}

void LineEditor::read_value(std::string& target) {
  edit_line(screen_, keyboard_, stop_request_, TargetKind::text,
            [&](std::string_view line) { target = std::string(*value_text_of(line)); });
}

}  // namespace console
