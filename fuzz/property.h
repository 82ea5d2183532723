// What a fuzz target does when a property fails: it names the property,
// prints the input's bytes in hexadecimal and aborts, which libFuzzer
// takes as a finding and saves the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void require(bool holds, const char* what, std::string_view input) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s; input of %zu bytes:", what, input.size());
  for (const char c : input) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

}  // namespace fuzz
