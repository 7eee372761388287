/*
 * Decodes a PNG file into the engine's bitmap. ReadPng opens the file, and ReadRows drives libpng
 * with the quiet handlers. RequestBgra turns every format into 8-bit BGRA, and the rows are
 * decoded straight into a new pixel block. ReadPng then closes the file and premultiplies the
 * colour. A libpng error longjmps back to the setjmp in ReadRows, which frees the row table and
 * the libpng structures; ReadPng frees the pixel block.
 */
#include "io/png_read.h"

#include <cstdio>

#include "base/block_alloc.h"
#include "io/png_quiet.h"
#include "raster/bitmap.h"
#include "raster/bitmap_channels.h"

namespace {

// Asks libpng to deliver any colour type and depth as 8-bit BGRA.
void RequestBgra(png_structp png, png_infop info) {
  int colorType = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  // Makes png_get_rowbytes report the transformed row size that ReadRows checks afterwards.
  png_read_update_info(png, info);
}

// The libpng part, free of objects with destructors (errors arrive by
// longjmp). The block is owned by *pixelsOut as soon as it exists.
bool ReadRows(std::FILE* file, BITMAPINFOHEADER* header, std::uint8_t** pixelsOut) {
  png_structp png = NewQuietPngReader();
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Volatile because it is assigned after setjmp and read in the error branch; without it its
  // value after the longjmp would be indeterminate.
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    BlockFree(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // The user limits cap each side at 16384, so the product fits even a 32-bit long; 16384 x 16384
  // = 2^28 exceeds 2^26 and is refused.
  if (long(width) * long(height) > kMaxPngPixels) png_error(png, "image too large");
  RequestBgra(png, info);
  // The row pointers set below assume exactly 4 bytes per pixel with nothing between rows.
  if (png_get_rowbytes(png, info) != 4 * std::size_t(width)) png_error(png, "unexpected layout");
  MakeBitmapHeader(int(width), int(height), header);
  *pixelsOut = AllocateBitmap(*header);
  rows = static_cast<png_bytep*>(BlockAlloc(sizeof(png_bytep) * height, "png rows"));
  if (!*pixelsOut || !rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = *pixelsOut + y * 4 * std::size_t(width);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  BlockFree(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const char* path, BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut) {
  *pixelsOut = nullptr;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  bool ok = ReadRows(file, &header, &pixels);
  std::fclose(file);
  // ReadRows can fail after the block was allocated, so pixels may be non-null here.
  if (!ok) {
    BlockFree(pixels);
    return false;
  }
  PremultiplyAlpha(header, pixels);
  *headerOut = header;
  *pixelsOut = pixels;
  return true;
}
