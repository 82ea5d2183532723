// Exhausted memory inside the console: the critical box, then the process
// ended at once.  This program replaces the global operator new so that a
// thread can make its own next allocation fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "console/text_console.h"
#include "support/scripted_platform.h"

namespace {

thread_local bool fail_next_allocation = false;

void* allocate(std::size_t size) {
  if (fail_next_allocation) {
    fail_next_allocation = false;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace console {
namespace {

std::function<void(radiation::Console&)> body;
void run_body(radiation::Console& c) { body(c); }

TEST(CriticalError, OutOfMemoryShowsItsPlaceAndEndsTheProcessAtOnce) {
  struct Case {
    const char* caption;
    std::function<void(radiation::Console&)> routine;
    const char* keys;  // typed once the routine waits in its read
  };
  const Case cases[] = {
      // A line past the short-text size makes the editor allocate.
      {"Critical Error #1",
       [](radiation::Console& c) {
         std::string text;
         c.print_text("? ");
         fail_next_allocation = true;
         c.read_value(text);
       },
       "12345678901234567890\r"},
      // The routine's own values, before its first call of the console.
      {"Critical Error #2",
       [](radiation::Console& c) {
         fail_next_allocation = true;
         std::string time_text(40, ' ');
         c.print_text(time_text);
       },
       nullptr},
      // A text made by a statement, once the dialogue has begun.
      {"Critical Error #3",
       [](radiation::Console& c) {
         c.print_text("Time =");
         fail_next_allocation = true;
         std::string left(40, '1');
         c.print_text(left);
       },
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    body = k.routine;
    ScriptedRun run(run_body);
    run.start();
    if (k.keys != nullptr) {
      ASSERT_TRUE(run.wait_for_read());
      run.type(k.keys);
    }
    // The process ended with no outcome: run() never returned.
    EXPECT_EQ(run.wait_for_end(), std::nullopt);
    ASSERT_TRUE(run.ended());
    EXPECT_TRUE(run.platform.process_ended());
    ASSERT_EQ(run.platform.critical_boxes().size(), 1u);
    EXPECT_EQ(run.platform.critical_boxes()[0].caption, k.caption);
    EXPECT_EQ(run.platform.critical_boxes()[0].text, "Out of memory");
    EXPECT_TRUE(run.platform.reports().empty());
    EXPECT_FALSE(run.console.routine_halted());  // no shut-down wait
    EXPECT_FALSE(run.console.shutdown_started());
    EXPECT_EQ(run.row(25), "");  // no closing prompt
  }
}

}  // namespace
}  // namespace console
