// An error sink as the console keeps it: the first error stays pending,
// and every posted number is recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "radiation/numeric.h"

namespace radiation::testing {

class RecordingSink final : public ErrorSink {
 public:
  void post_error(std::int32_t number) override {
    posted.push_back(number);
    if (pending == 0) pending = number;
  }
  bool error_pending() const override { return pending != 0; }

  std::vector<std::int32_t> posted;
  std::int32_t pending = 0;
};

}  // namespace radiation::testing
