/*
 * Writes a PNG so that the target is only ever swapped whole. The image goes to a uniquely named
 * temporary file beside the target, and a rename then moves it into place. On any failure the
 * temporary file is removed and one message is returned.
 */
#include "cli/png_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/png_write.h"
#include "raster/bitmap.h"

bool WritePngFile(const std::string& path, const BITMAPINFOHEADER& header,
                  const std::uint8_t* pixels, std::string* error) {
  // mkstemp replaces the six trailing X's with a unique suffix. It writes into its argument, so
  // the name is copied into a writable, NUL-ended buffer first.
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    *error = path + ": cannot write: " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; give it the usual permissions.
  mode_t mask = umask(0);
  // The umask can only be read by setting it, so the old value is put back at once.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  // The descriptor is closed because WritePng opens the file again by its name.
  close(fd);
  if (!WritePng(name.data(), header, pixels)) {
    std::remove(name.data());
    *error = path + ": cannot write the PNG";
    return false;
  }
  // The rename is made in the target's own folder, so it replaces any old file in one step.
  if (std::rename(name.data(), path.c_str()) != 0) {
    *error = path + ": cannot write: " + std::strerror(errno);
    std::remove(name.data());
    return false;
  }
  return true;
}
