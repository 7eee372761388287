#include "io/png_write.h"

#include <cstdio>
#include <vector>

#include "io/png_quiet.h"
#include "raster/bitmap.h"

namespace {

// One bitmap row as straight-alpha RGBA: colour = ceil(c x 255 / a). Rounding
// up makes premultiplying again (c x a / 255, truncated) give back exactly c.
void UnpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, int width) {
  for (int x = 0; x < width; ++x, in += 4, out += 4) {
    int a = in[3];
    for (int c = 0; c < 3; ++c) {
      int v = a == 0 ? 0 : (in[2 - c] * 255 + a - 1) / a;
      out[c] = std::uint8_t(v > 255 ? 255 : v);
    }
    out[3] = std::uint8_t(a);
  }
}

// The libpng part. Kept free of objects with destructors: libpng reports
// errors by longjmp.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows) {
  png_structp png = NewQuietPngWriter();
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const char* path, const BITMAPINFOHEADER& header, const std::uint8_t* pixels) {
  std::size_t size = BitmapByteSize(header);
  if (size == 0 || !pixels) return false;
  int width = header.biWidth, height = header.biHeight;
  std::size_t stride = BitmapStride(header);
  std::vector<std::uint8_t> rgba(size);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[y] = rgba.data() + y * stride;
    UnpremultiplyRow(pixels + y * stride, rows[y], width);
  }
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool ok = WriteRows(file, width, height, rows.data());
  return std::fclose(file) == 0 && ok;
}
