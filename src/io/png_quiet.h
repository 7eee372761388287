// libpng structures that report errors only to their caller. libpng's own
// handlers print every error and warning on stderr before they jump; a
// damaged or oversized picture is an ordinary failure here, which the
// caller reports in its own words. Errors still arrive by longjmp.
#pragma once

#include <png.h>

[[noreturn]] inline void JumpOnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void IgnorePngWarning(png_structp, png_const_charp) {}

inline png_structp NewQuietPngReader() {
  return png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError, IgnorePngWarning);
}

inline png_structp NewQuietPngWriter() {
  return png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError, IgnorePngWarning);
}
