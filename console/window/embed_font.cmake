# Writes the font file INPUT (gzip-compressed or plain) as a C++ byte array
# into OUTPUT.  Run with cmake -P.
get_filename_component(ext ${INPUT} EXT)
if(ext MATCHES "\\.gz$")
  set(plain ${OUTPUT}.psf)
  execute_process(COMMAND gzip -dc ${INPUT} OUTPUT_FILE ${plain} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not read ${INPUT}")
  endif()
else()
  set(plain ${INPUT})
endif()
file(READ ${plain} hex HEX)
# PSF1 of 8x16 glyphs: magic 36 04, a mode byte, the glyph height 16.
if(NOT hex MATCHES "^3604..10")
  message(FATAL_ERROR "${INPUT} is not a PSF1 font of 8x16 glyphs")
endif()
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT} at build time.
#include <cstddef>

namespace console::window {
extern const unsigned char embedded_font_file[];
extern const std::size_t embedded_font_file_size;
const unsigned char embedded_font_file[] = {
${bytes}
};
const std::size_t embedded_font_file_size = ${size};
}  // namespace console::window
")
