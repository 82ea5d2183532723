// The number form in which the console shows a Value: seven significant
// digits of the single's exact value, halves away from zero, fixed or
// scientific notation, a sign character first.
#pragma once

#include <string>

#include "radiation/numeric.h"

namespace console {

std::string number_to_text(radiation::Value v);

}  // namespace console
