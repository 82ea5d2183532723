// The program's entry: picks the front-end from what the environment
// offers, in this one place, and hands the run to it.
//
//   standard input is a pipe, a file or a socket  -> stream
//   a display is available and the window opens   -> window
//   standard input and output are terminals       -> terminal
//   anything else                                 -> stream
#include <cerrno>
#include <clocale>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/start.h"
#include "radiation/console_port.h"

#if RADIATION_HAVE_STREAM
#include "console/stream/stream_frontend.h"
#endif
#if RADIATION_HAVE_WINDOW
#include "console/window/window_frontend.h"
#endif
#if RADIATION_HAVE_TERMINAL
#include "console/terminal/terminal_frontend.h"
#endif

namespace {

// Each closed standard descriptor gets /dev/null, before anything opens a
// descriptor that would land on it.  Read, it gives the end of input at
// once; written, it refuses (it is open for reading only: EBADF), which the
// stream reports as a failed write.  A character device is no stream and no
// terminal, so the choice of front-end is the same as with the descriptor
// closed.
void occupy_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd: every one below it is open by now.
    if (open("/dev/null", O_RDONLY | O_CLOEXEC) < 0) console::cannot_start(errno);
  }
}

bool standard_input_is_stream() {
  struct stat st {};
  if (fstat(STDIN_FILENO, &st) != 0) return false;
  return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode);
}

bool display_available() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main() {
  occupy_closed_standard_descriptors();
  // Only the character type follows the user's locale (for the terminal's
  // UTF-8); numbers are read and written in the C locale everywhere.
  std::setlocale(LC_CTYPE, "");

  // A front-end that cannot open declines and the choice goes on; one that
  // fails once chosen, before its routine's thread runs, cannot start.
  // Here the routine and the console meet.
  const console::Routine routine = radiation::run_routine;
  console::starting([routine] {
    if (!standard_input_is_stream()) {
#if RADIATION_HAVE_WINDOW
      if (display_available()) (void)console::window::try_run(routine);  // returns only if no window opened
#else
      (void)display_available;
#endif
#if RADIATION_HAVE_TERMINAL
      // Returns only if the terminal cannot draw or be set up.
      if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) (void)console::terminal::try_run(routine);
#endif
    }
#if RADIATION_HAVE_STREAM
    console::stream::run(routine);
#endif
  });
  return 0;
}
