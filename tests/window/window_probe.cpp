// A small X client for the window's tests and measurements.  It reads the
// console's window as a person sees it and acts on it as a person does:
//
//   window_probe find CLASS                  the id of the first window of this class
//   window_probe close WINDOW                sends WM_DELETE_WINDOW, as a close box does
//   window_probe screen WINDOW FONT          the rows as text, then the cursor
//   window_probe wait WINDOW FONT SECONDS ROW=TEXT...
//                                            waits until every listed row reads TEXT (trailing
//                                            spaces left out); cursor=ROW,COLUMN waits for the
//                                            text cursor there
//   window_probe click WINDOW FONT TEXT      clicks the middle of TEXT where a row shows it
//   window_probe echo-latency WINDOW FONT ROW COLUMN COUNT
//                                            types 5 and Backspace COUNT times, timing each echo
//
// WINDOW is a window id, or class:NAME to wait for the first window of
// that class.  FONT is a PSF1 file of 8x16 glyphs (not compressed).  A
// window of at least 640x400 shows the console's 80x25 cells centred on
// black: a window that is larger reads as showing it only while every pixel
// around it is black.  A smaller window (a report box, or the console's
// window shrunk) is read whole, as cells from its top left.  A cell is read
// by matching its pixels, light grey (170,170,170) on black, with a glyph
// of the font; a cell with more grey than black is read reversed and
// shown between braces, {Yes}; a cell in other colours, or matching no
// glyph, reads as "?".  Codes outside 32 to 126 read as \xNN.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int columns = 80;
constexpr int rows = 25;
constexpr int cell_w = 8;
constexpr int cell_h = 16;
constexpr int cursor_rows_from = 14;

using Clock = std::chrono::steady_clock;
using Glyph = std::array<unsigned char, cell_h>;

Display* open_connection = nullptr;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "window_probe: %s\n", why.c_str());
  if (open_connection != nullptr) XCloseDisplay(open_connection);
  std::exit(2);
}

struct GlyphSet {
  std::vector<Glyph> glyphs;
  std::map<Glyph, int> code_of;  // the preferred code of each distinct shape
};

GlyphSet read_font(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 4 + 256 * cell_h || file[0] != 0x36 || file[1] != 0x04 || file[3] != cell_h)
    fail(std::string("not a PSF1 8x16 font: ") + path);
  GlyphSet font;
  font.glyphs.resize(256);
  for (int c = 0; c < 256; ++c)
    std::copy_n(file.begin() + 4 + c * cell_h, cell_h, font.glyphs[static_cast<std::size_t>(c)].begin());
  // Printable ASCII first, then the upper half, then the rest, so a blank
  // cell reads as a space.
  std::vector<int> order;
  for (int c = 32; c < 127; ++c) order.push_back(c);
  for (int c = 128; c < 256; ++c) order.push_back(c);
  for (int c = 0; c < 32; ++c) order.push_back(c);
  order.push_back(127);
  for (int c : order) font.code_of.emplace(font.glyphs[static_cast<std::size_t>(c)], c);
  return font;
}

// Windows come and go while the tree is walked; a request on one that has
// just gone fails, and the caller sees it as "not there".
int ignore_error(Display*, XErrorEvent*) { return 0; }

Display* open_display() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) fail("cannot open the display");
  XSetErrorHandler(ignore_error);
  open_connection = d;
  return d;
}

std::optional<Window> find_class(Display* d, Window parent, const std::string& name) {
  Window root_return, parent_return, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, parent, &root_return, &parent_return, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (XGetClassHint(d, children[i], &hint)) {
      if ((hint.res_class && name == hint.res_class) || (hint.res_name && name == hint.res_name)) found = children[i];
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
    if (!found) found = find_class(d, children[i], name);
  }
  if (children) XFree(children);
  return found;
}

Window window_arg(Display* d, const std::string& arg, double seconds = 20) {
  if (arg.rfind("class:", 0) != 0) return static_cast<Window>(std::strtoul(arg.c_str(), nullptr, 0));
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (auto w = find_class(d, DefaultRootWindow(d), arg.substr(6))) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, *w, &a) && a.map_state == IsViewable) return *w;
    }
    if (Clock::now() > deadline) fail("no window of " + arg);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

struct ScreenText {
  std::vector<std::string> text;
  std::vector<std::vector<int>> codes;  // each cell's code, -1 for none
  std::optional<std::pair<int, int>> cursor;
  bool margin_black = true;
};

// Where a window's cells are: the console's 80x25 centred in a window of at
// least 640x400, else the whole window from its top left.
struct Grid {
  int x = 0, y = 0, columns = 0, rows = 0;
  bool console = false;
};

Grid grid_of(int width, int height) {
  if (width >= columns * cell_w && height >= rows * cell_h)
    return {(width - columns * cell_w) / 2, (height - rows * cell_h) / 2, columns, rows, true};
  return {0, 0, width / cell_w, height / cell_h, false};
}

unsigned long rgb_of(XImage* image, int x, int y) {
  return XGetPixel(image, x, y) & (image->red_mask | image->green_mask | image->blue_mask);
}

// Reads one cell: its code, or -1 when it shows no glyph in light grey on
// black (or, reversed, black on light grey).
int read_cell(XImage* image, int x0, int y0, const GlyphSet& font, bool& cursor, bool& reversed) {
  Glyph bits{};
  int grey_pixels = 0;
  cursor = false;
  reversed = false;
  for (int y = 0; y < cell_h; ++y) {
    for (int x = 0; x < cell_w; ++x) {
      const unsigned long rgb = rgb_of(image, x0 + x, y0 + y);
      const bool black = rgb == 0;
      const bool grey = rgb == ((image->red_mask & 0xAAAAAAAAul) | (image->green_mask & 0xAAAAAAAAul) |
                                (image->blue_mask & 0xAAAAAAAAul));
      if (!black && !grey) return -1;
      if (grey) {
        bits[static_cast<std::size_t>(y)] |= static_cast<unsigned char>(0x80 >> x);
        ++grey_pixels;
      }
    }
  }
  if (grey_pixels > cell_w * cell_h / 2) {
    reversed = true;
    for (auto& b : bits) b = static_cast<unsigned char>(~b);
    if (auto it = font.code_of.find(bits); it != font.code_of.end()) return it->second;
    return -1;
  }
  if (auto it = font.code_of.find(bits); it != font.code_of.end()) return it->second;
  // The text cursor covers the cell's two bottom rows.
  for (int y = cursor_rows_from; y < cell_h; ++y)
    if (bits[static_cast<std::size_t>(y)] != 0xFF) return -1;
  for (const auto& [glyph, code] : font.code_of) {
    if (std::equal(glyph.begin(), glyph.begin() + cursor_rows_from, bits.begin())) {
      cursor = true;
      return code;
    }
  }
  return -1;
}

ScreenText read_screen(Display* d, Window w, const GlyphSet& font) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) fail("no such window");
  XImage* image =
      XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (image == nullptr) fail("cannot read the window");
  const Grid grid = grid_of(a.width, a.height);
  ScreenText screen;
  for (int r = 0; r < grid.rows; ++r) {
    std::string line;
    std::vector<int> codes;
    bool in_reversed = false;
    for (int c = 0; c < grid.columns; ++c) {
      bool cursor = false, reversed = false;
      const int code = read_cell(image, grid.x + c * cell_w, grid.y + r * cell_h, font, cursor, reversed);
      codes.push_back(code);
      if (cursor) screen.cursor = {r + 1, c + 1};
      if (reversed != in_reversed) line += reversed ? '{' : '}';
      in_reversed = reversed;
      if (code < 0) {
        line += '?';
      } else if (code >= 32 && code < 127) {
        line += static_cast<char>(code);
      } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(code));
        line += hex;
      }
    }
    if (in_reversed) line += '}';
    line.erase(line.find_last_not_of(' ') + 1);
    screen.text.push_back(line);
    screen.codes.push_back(codes);
  }
  // Around the console's cells, nothing but black.
  if (grid.console) {
    for (int y = 0; y < a.height && screen.margin_black; ++y)
      for (int x = 0; x < a.width; ++x) {
        const bool inside = x >= grid.x && x < grid.x + columns * cell_w && y >= grid.y && y < grid.y + rows * cell_h;
        if (!inside && rgb_of(image, x, y) != 0) {
          screen.margin_black = false;
          break;
        }
      }
  }
  XDestroyImage(image);
  return screen;
}

void print_screen(const ScreenText& screen, FILE* out) {
  for (std::size_t r = 0; r < screen.text.size(); ++r) std::fprintf(out, "%2zu|%s\n", r + 1, screen.text[r].c_str());
  if (!screen.margin_black) std::fprintf(out, "not black around the cells\n");
  if (screen.cursor)
    std::fprintf(out, "cursor %d %d\n", screen.cursor->first, screen.cursor->second);
  else
    std::fprintf(out, "cursor none\n");
}

void send_close(Display* d, Window w) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  if (!XSendEvent(d, w, False, NoEventMask, &event)) fail("cannot send WM_DELETE_WINDOW");
  XSync(d, False);
}

void tap(Display* d, KeySym sym) {
  const KeyCode code = XKeysymToKeycode(d, sym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
}

// Times from the key press until the cell reads `want`.
double time_to_cell(Display* d, Window w, const GlyphSet& font, int row, int column, KeySym sym, int want) {
  const auto start = Clock::now();
  tap(d, sym);
  for (;;) {
    XImage* image = XGetImage(d, w, (column - 1) * cell_w, (row - 1) * cell_h, cell_w, cell_h, AllPlanes, ZPixmap);
    if (image == nullptr) fail("cannot read the window");
    bool cursor = false, reversed = false;
    const int code = read_cell(image, 0, 0, font, cursor, reversed);
    XDestroyImage(image);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (code == want) return ms;
    if (ms > 5000) fail("no echo within 5 s");
  }
}

// Clicks the middle of the first place where a row's cells show `text`.
void click_text(Display* d, Window w, const GlyphSet& font, const std::string& text) {
  const ScreenText screen = read_screen(d, w, font);
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) fail("no such window");
  const Grid grid = grid_of(a.width, a.height);
  for (std::size_t r = 0; r < screen.codes.size(); ++r) {
    const std::vector<int>& codes = screen.codes[r];
    for (std::size_t c = 0; c + text.size() <= codes.size(); ++c) {
      bool here = true;
      for (std::size_t k = 0; k < text.size() && here; ++k)
        here = codes[c + k] == static_cast<unsigned char>(text[k]);
      if (!here) continue;
      const int x = grid.x + static_cast<int>(c) * cell_w + static_cast<int>(text.size()) * cell_w / 2;
      const int y = grid.y + static_cast<int>(r) * cell_h + cell_h / 2;
      int root_x = 0, root_y = 0;
      Window child;
      XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &root_x, &root_y, &child);
      XTestFakeMotionEvent(d, -1, root_x, root_y, CurrentTime);
      XTestFakeButtonEvent(d, 1, True, CurrentTime);
      XTestFakeButtonEvent(d, 1, False, CurrentTime);
      XSync(d, False);
      return;
    }
  }
  fail("the window does not show " + text);
}

}  // namespace

static int run(Display* d, const std::vector<std::string>& args) {
  const std::string& what = args[0];

  if (what == "find") {
    std::printf("%lu\n", window_arg(d, "class:" + args[1]));
    return 0;
  }
  const Window w = window_arg(d, args[1]);
  if (what == "close") {
    send_close(d, w);
    return 0;
  }
  if (args.size() < 3) fail("no font given");
  const GlyphSet font = read_font(args[2].c_str());
  if (what == "screen") {
    print_screen(read_screen(d, w, font), stdout);
    return 0;
  }
  if (what == "click" && args.size() == 4) {
    click_text(d, w, font, args[3]);
    return 0;
  }
  if (what == "wait" && args.size() >= 4) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(std::strtod(args[3].c_str(), nullptr));
    std::vector<std::pair<int, std::string>> want;
    std::optional<std::pair<int, int>> want_cursor;
    for (std::size_t i = 4; i < args.size(); ++i) {
      if (args[i].rfind("cursor=", 0) == 0) {
        int r = 0, c = 0;
        if (std::sscanf(args[i].c_str(), "cursor=%d,%d", &r, &c) != 2) fail("expected cursor=ROW,COLUMN");
        want_cursor = {r, c};
        continue;
      }
      const auto eq = args[i].find('=');
      if (eq == std::string::npos) fail("expected ROW=TEXT: " + args[i]);
      want.emplace_back(std::atoi(args[i].substr(0, eq).c_str()), args[i].substr(eq + 1));
    }
    for (;;) {
      const ScreenText screen = read_screen(d, w, font);
      const bool all = std::all_of(want.begin(), want.end(), [&](const auto& rw) {
        return rw.first >= 1 && rw.first <= static_cast<int>(screen.text.size()) &&
               screen.text[static_cast<std::size_t>(rw.first - 1)] == rw.second;
      });
      if (all && screen.margin_black && (!want_cursor || screen.cursor == want_cursor)) return 0;
      if (Clock::now() > deadline) {
        std::fprintf(stderr, "window_probe: the screen did not come to show:\n");
        for (const auto& [r, t] : want) std::fprintf(stderr, "%2d|%s\n", r, t.c_str());
        if (want_cursor) std::fprintf(stderr, "cursor %d %d\n", want_cursor->first, want_cursor->second);
        std::fprintf(stderr, "it shows:\n");
        print_screen(screen, stderr);
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (what == "echo-latency" && args.size() == 6) {
    const int row = std::atoi(args[3].c_str());
    const int column = std::atoi(args[4].c_str());
    const int count = std::atoi(args[5].c_str());
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
      // Presses at varied moments of the frame period, not right after a frame.
      std::this_thread::sleep_for(std::chrono::milliseconds(i * 7 % 37));
      times.push_back(time_to_cell(d, w, font, row, column, XK_5, '5'));
      time_to_cell(d, w, font, row, column, XK_BackSpace, ' ');
    }
    std::sort(times.begin(), times.end());
    std::printf("key to echo over %d presses: median %.1f ms, slowest %.1f ms\n", count,
                times[times.size() / 2], times.back());
    return 0;
  }
  fail("unknown command " + what);
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) fail("usage: see the source");
  Display* d = open_display();
  const int status = run(d, args);
  XCloseDisplay(d);
  return status;
}
