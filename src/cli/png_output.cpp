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

namespace {

int BlendChannel(int channel, int keep, int add) {
  int v = channel + keep * add / (255 * 255);
  return v > 255 ? 255 : v;
}

}  // namespace

void PutOverBackground(const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                       std::uint32_t background) {
  const int bgAlpha = static_cast<int>(background >> 24);
  // Pixel bytes are blue, green, red; the colour word holds red lowest.
  const int bg[3] = {static_cast<int>((background >> 16) & 0xFF) * bgAlpha,
                     static_cast<int>((background >> 8) & 0xFF) * bgAlpha,
                     static_cast<int>(background & 0xFF) * bgAlpha};
  std::size_t size = BitmapByteSize(header);
  for (std::size_t i = 0; i + 3 < size; i += 4) {
    std::uint8_t* p = pixels + i;
    int keep = 255 - p[3];  // the part of the background that shows through
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(BlendChannel(p[c], keep, bg[c]));
    p[3] = static_cast<std::uint8_t>(BlendChannel(p[3], keep, 255 * bgAlpha));
  }
}

bool WritePngFile(const std::string& path, const BITMAPINFOHEADER& header,
                  const std::uint8_t* pixels, std::string* error) {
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
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  if (!WritePng(name.data(), header, pixels)) {
    std::remove(name.data());
    *error = path + ": cannot write the PNG";
    return false;
  }
  if (std::rename(name.data(), path.c_str()) != 0) {
    *error = path + ": cannot write: " + std::strerror(errno);
    std::remove(name.data());
    return false;
  }
  return true;
}
