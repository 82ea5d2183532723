// The C library's long-double cosine, sine and arctangent of a double,
// rounded to double, as the routine takes them; for figures.py --libm.
// Reads lines "cos X", "sin X" or "atan X" (X a hexadecimal double, as
// Python's float.hex writes it) and answers each with one hexadecimal double.
//   cmake --build --preset default --target libm_probe
//   (build/tests/radiation/libm_probe)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main() {
  char name[16];
  char number[64];
  while (std::scanf("%15s %63s", name, number) == 2) {
    const long double x = std::strtod(number, nullptr);
    long double y;
    if (std::strcmp(name, "cos") == 0) {
      y = std::cos(x);
    } else if (std::strcmp(name, "sin") == 0) {
      y = std::sin(x);
    } else if (std::strcmp(name, "atan") == 0) {
      y = std::atan(x);
    } else {
      return 2;
    }
    std::printf("%a\n", static_cast<double>(y));
    std::fflush(stdout);
  }
  return 0;
}
