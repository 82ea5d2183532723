// The line editor: the value text of a line, the number grammar with its
// range and length test, the value a line stores, and read_value itself.
#include "console/line_editor.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/key_codes.h"

namespace console {

namespace {

constexpr std::size_t max_line_length = 255;
constexpr int tab_width = 8;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }
bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "&", "&H" with up to 16 hexadecimal digits, "&O" with up to 22 octal
// digits, the 22nd allowed only under a first digit of 0 or 1 (22 octal
// digits then hold at most 1 + 21 * 3 = 64 bits).
bool is_valid_radix_text(std::string_view text) {
  if (text.size() == 1) return true;
  const std::string_view digits = text.substr(2);
  switch (text[1]) {
    case 'H':
    case 'h':
      if (digits.size() > 16) return false;
      for (char c : digits)
        if (!is_hex_digit(c)) return false;
      return true;
    case 'O':
    case 'o':
      if (digits.size() > 22) return false;
      for (char c : digits)
        if (!is_octal_digit(c)) return false;
      return digits.size() < 22 || digits[0] == '0' || digits[0] == '1';
    default:
      return false;
  }
}

// The first significant digits, at most 7, against `limit` (7 digits): at
// the first difference the typed digit must lie on the allowed side.
bool passes_limit_digits(std::string_view significant, const char* limit, bool must_be_smaller) {
  for (std::size_t k = 0; k < significant.size() && k < 7; ++k) {
    if (significant[k] == limit[k]) continue;
    return must_be_smaller ? significant[k] < limit[k] : significant[k] > limit[k];
  }
  return true;
}

// Exponents beyond this fail the range test whatever the digits; capping
// keeps the sums below far inside int64.
constexpr std::int64_t exponent_cap = 1000000;

bool is_valid_decimal_text(std::string_view text) {
  std::size_t p = 0;
  if (p < text.size() && text[p] == '-') ++p;
  const std::string_view body = text.substr(p);
  if (body.empty() || body == "0") return true;

  std::int64_t integer_digits = 0;  // I
  std::string significant;
  bool nonzero_seen = false;
  if (text[p] == '0') {
    // A leading 0 stands alone before a point; 00 and 05 are refused.
    if (p + 1 >= text.size() || text[p + 1] != '.') return false;
    ++p;
  } else {
    while (p < text.size() && is_digit(text[p])) {
      significant.push_back(text[p]);
      if (text[p] != '0') nonzero_seen = true;
      ++integer_digits;
      ++p;
    }
  }

  bool has_fraction = false;
  std::int64_t fraction_digits = 0;  // F
  std::int64_t leading_zeros = 0;    // Z
  if (p < text.size() && text[p] == '.') {
    has_fraction = true;
    ++p;
    bool counting_zeros = true;
    while (p < text.size() && is_digit(text[p])) {
      if (text[p] != '0') counting_zeros = false;
      if (counting_zeros) {
        ++leading_zeros;
      } else {
        nonzero_seen = true;
      }
      if (integer_digits > 0 || !counting_zeros) significant.push_back(text[p]);
      ++fraction_digits;
      ++p;
    }
    // A lone 0 after the point (5.0) is no fraction at all for the tests.
    if (fraction_digits == 1 && leading_zeros == 1) fraction_digits = leading_zeros = 0;
  }
  // The integer part or the fraction (the lone 0 before a point included).
  if (integer_digits == 0 && !has_fraction) return false;

  std::int64_t exponent = 0;  // E
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e')) {
    if (!nonzero_seen || text[p - 1] == '.') return false;
    ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
      negative = text[p] == '-';
      ++p;
    }
    const std::size_t first_digit = p;
    while (p < text.size() && is_digit(text[p])) {
      if (exponent < exponent_cap) exponent = exponent * 10 + (text[p] - '0');
      ++p;
    }
    // A leading 0 only as the sole exponent digit: 1E0 and 1E-0, not 1E05.
    if (p - first_digit > 1 && text[first_digit] == '0') return false;
    if (negative) exponent = -exponent;
  }
  if (p != text.size()) return false;

  // The range and length test; the number is 0.d1d2... times 10^W.
  if (has_fraction && leading_zeros > 43) return false;
  if (!nonzero_seen) return true;
  const std::int64_t w = integer_digits > 0 ? integer_digits + exponent : exponent - leading_zeros;
  if (w > 39) return false;
  if (w == 39 && !passes_limit_digits(significant, "3402823", true)) return false;
  if (fraction_digits > 0) {
    const std::int64_t length = integer_digits > 0 ? integer_digits + fraction_digits
                                                   : fraction_digits - leading_zeros;
    if (length > 8) return false;
  }
  if (w < -44) return false;
  if (w == -44 && !passes_limit_digits(significant, "1401298", false)) return false;
  return true;
}

}  // namespace

std::optional<std::string_view> value_text_of(std::string_view line) {
  if (!line.empty() && line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return line.substr(1);
    if (close + 1 != line.size()) return std::nullopt;  // a byte after the closing quote
    return line.substr(1, close - 1);
  }
  // One line carries one value.
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return line;
}

bool is_valid_number_text(std::string_view value_text) {
  if (value_text.empty()) return true;
  if (value_text.front() == '&') return is_valid_radix_text(value_text);
  return is_valid_decimal_text(value_text);
}

bool line_is_valid(std::string_view line, TargetKind kind) {
  const std::optional<std::string_view> value_text = value_text_of(line);
  if (!value_text) return false;
  return kind == TargetKind::text || is_valid_number_text(*value_text);
}

// Precondition: line_is_valid(line, TargetKind::number).
//
// Two cases are ours to settle, and both take what the C library's "%f"
// scan gives:
// - A line ending in the exponent letter or its sign (1E, 2.5e-, 1E+)
//   stores the digits before the letter: 1, 2.5, 1.
// - A line that passes the range test but lies beyond the largest finite
//   single (3.4028236E38) stores infinity with its sign; one between 0 and
//   the smallest positive single (1E-45, 1.401298E-45) stores the smallest
//   positive single, the nearest.
radiation::Value number_value_of_line(std::string_view line) {
  const std::string_view text = value_text_of(line).value_or(std::string_view{});
  if (text.empty() || text == "-" || text == "0" || text == "-0") return 0.0f;
  if (text.front() == '&') {
    if (text.size() <= 2) return 0.0f;
    const unsigned base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
    std::uint64_t whole = 0;
    for (char c : text.substr(2)) {
      const unsigned digit = is_digit(c) ? static_cast<unsigned>(c - '0')
                                         : static_cast<unsigned>((c | 0x20) - 'a' + 10);
      whole = whole * base + digit;
    }
    return static_cast<radiation::Value>(whole);  // nearest single, ties to even
  }
  // The scan needs a terminated string; the C locale's point is in force.
  const std::string terminated(text);
  radiation::Value value = 0.0f;
  if (std::sscanf(terminated.c_str(), "%f", &value) != 1) return 0.0f;  // "." or "-."
  return value;
}

LineEditor::LineEditor(Screen& screen, KeyboardStore& keyboard, const std::atomic<bool>& stop_request)
    : screen_(screen), keyboard_(keyboard), stop_request_(stop_request) {}

namespace {

// One read into a target of either kind.  `store` gives the target the
// value of a valid line.
template <class Store>
void edit_line(Screen& screen, KeyboardStore& keyboard, const std::atomic<bool>& stop_request,
               TargetKind kind, Store store) {
  const Screen::ReadStart start = screen.begin_read();
  std::string line;
  int pending_spaces = 0;
  store(line);

  const auto stopping = [&] { return stop_request.load(std::memory_order_acquire); };
  for (;;) {
    KeyCode pressed = KeyCode::byte(key::space);  // a TAB's pending space
    if (pending_spaces > 0) {
      --pending_spaces;
    } else if (const std::optional<KeyCode> typed = keyboard.pop_waiting(stopping)) {
      pressed = *typed;
    } else {
      return;  // abandoned while waiting: the line is not ended
    }
    if (stopping()) return;
    if (pressed.two_byte) continue;
    const std::uint8_t code = pressed.first;

    switch (code) {
      case key::enter:
        screen.end_line();
        screen.end_read(start.text_cursor_was_visible);
        return;
      case key::backspace: {
        if (line.empty()) break;
        line.pop_back();
        // The shortened line goes onto a copy of the starting screen, which
        // then replaces the visible one in one change.
        ScreenImage image = start.image;
        for (char byte : line) print_text(image, std::string_view(&byte, 1), false);
        screen.replace(image);
        store(line);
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
        store(line);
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
