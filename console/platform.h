// What the console core needs of a platform, and nothing more.  Each
// front-end (window, terminal, stream) implements it, and so does the
// tests' scripted platform; the core includes no platform header.
#pragma once

#include <string>

namespace console {

enum class ReportAnswer { yes, no, not_shown };

class Platform {
 public:
  virtual ~Platform() = default;

  // The error report: a modal Yes/No box (Yes the default) with this
  // caption and text.  Called on the routine's thread, which waits in it
  // while the screen stays live.  Anything but No counts as Yes.
  virtual ReportAnswer show_report(const std::string& caption, const std::string& text) = 0;
  // The critical box: this caption and text, one OK button; returns after OK.
  virtual void show_critical(const std::string& caption, const std::string& text) = 0;
  // Puts back what the front-end changed (terminal modes, for one), for a
  // run that cannot start once the front-end is open: the process then
  // ends with exit code 1.  From any thread.
  virtual void restore() {}
  // Puts back what the front-end changed and ends the process with exit
  // code 0, running no static destructors.
  [[noreturn]] virtual void end_process() = 0;
};

}  // namespace console
