// A typed line as a value: the value text of a line (the quoted-line and
// comma rules), the number grammar with its range and length test, and the
// value that a valid number line stores.  The line editor tests every line
// it would show against these, and stores their value in its target.
#pragma once

#include <optional>
#include <string_view>

#include "radiation/numeric.h"

namespace console {

enum class TargetKind { number, text };

// The value text of a line (the quoted-line and comma rules), or nothing
// when the line is invalid for either kind of target.
std::optional<std::string_view> value_text_of(std::string_view line);
// Whether a value text follows the number grammar and passes the range and
// length test.
bool is_valid_number_text(std::string_view value_text);
// Whether the whole line is valid for a target of this kind.
bool line_is_valid(std::string_view line, TargetKind kind);
// The value that a valid number line stores.
radiation::Value number_value_of_line(std::string_view line);

}  // namespace console
