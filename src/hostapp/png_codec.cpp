/*
 * Converts between PNG bytes and the host's 8-bit raster pixels in memory, and encodes and decodes
 * the base64 text that carries them. Decoding reads from a Source cursor through ReadBytes.
 * DecodeRows runs libpng with setjmp-based error recovery, reshapes any PNG into 8-bit RGB or RGBA
 * and checks the result with NormaliseRasterRecord. Given a vector, it reads the rows straight
 * into it. Encoding appends libpng's output to a vector through WriteBytes, first turning CMYK
 * into RGB. Base64Decode takes the standard or URL-safe alphabet and skips whitespace;
 * Base64Encode writes the standard alphabet with '=' padding.
 */
#include "hostapp/png_codec.h"

#include <cstdlib>
#include <cstring>

#include "hostapp/art_object.h"
#include "hostapp/raster_limits.h"
#include "io/png_quiet.h"

namespace {

// Read cursor over the caller's PNG bytes; at never passes size.
struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  // Because at <= size, size - at cannot wrap. A short read raises a libpng error, which longjmps
  // to the cleanup branch of DecodeRows.
  if (n > s->size - s->at) png_error(png, "truncated");
  std::memcpy(out, s->data + s->at, n);
  s->at += n;
}

// The libpng part; errors arrive by longjmp, so nothing here has a
// destructor. Rows point into the caller's pixel vector. Without a vector
// only the record is read, from the PNG's header.
bool DecodeRows(Source* source, RasterRecord* record, std::vector<std::uint8_t>* pixels) {
  png_structp png = NewQuietPngReader();
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // volatile so that the value stored after setjmp is still valid in the longjmp branch, where it
  // is freed; freeing the initial null does nothing.
  png_bytep* volatile rows = nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // libpng refuses images wider or taller than the host allows while it reads the header, before
  // any buffer is sized.
  png_set_user_limits(png, kMaxRasterSide, kMaxRasterSide);
  png_set_read_fn(png, source, ReadBytes);
  png_read_info(png, info);
  int colorType = png_get_color_type(png, info);
  // Alpha is decided from the original colour type or a tRNS chunk, before the transforms below
  // turn tRNS into a real alpha channel.
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // These transforms together give 8-bit RGB or RGBA from any input: palette and low-depth grey
  // expand, 16-bit samples drop to 8, grey becomes RGB, and png_read_image assembles interlaced
  // images.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  RasterRecord r{};
  r.bounds = {0, 0, std::int32_t(width), std::int32_t(height)};
  r.colorSpace = r.originalColorSpace = std::int16_t(kRGBColorSpace | (alpha ? kAlphaChannel : 0));
  // The row size libpng will write must equal the record's byteWidth; for example, 100 pixels with
  // alpha give 400 bytes. A mismatch, or an image beyond the limits, raises an error, and the
  // cleanup branch returns false.
  if (!NormaliseRasterRecord(&r) || png_get_rowbytes(png, info) != std::size_t(r.byteWidth))
    png_error(png, "unsupported size or layout");
  // Header-only path: no row table was allocated, so only the libpng structures are freed.
  if (!pixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    *record = r;
    return true;
  }
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!rows) png_error(png, "out of memory");
  pixels->assign(RasterBytes(r), 0);
  // Each row pointer addresses its slice of the caller's vector, so libpng writes pixels in place
  // with no extra copy.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels->data() + y * std::size_t(r.byteWidth);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  *record = r;
  return true;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Output goes to memory, so there is nothing to flush.
void Flush(png_structp) {}

bool EncodeRows(int width, int height, int colorType, const std::vector<std::uint8_t>& rgb, int channels,
                std::vector<std::uint8_t>* out) {
  png_structp png = NewQuietPngWriter();
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, WriteBytes, Flush);
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb.data() + std::size_t(y) * width * channels));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// CMYK (with or without alpha) to RGB with the same alpha.
std::vector<std::uint8_t> CmykToRgbBytes(const std::vector<std::uint8_t>& cmyk, bool alpha) {
  // Each pixel is 4 or 5 bytes in and 3 or 4 bytes out; trailing bytes that do not fill a whole
  // pixel are ignored.
  int in = alpha ? 5 : 4, outChannels = alpha ? 4 : 3;
  std::size_t n = cmyk.size() / in;
  std::vector<std::uint8_t> rgb(n * outChannels);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &cmyk[i * in];
    for (int c = 0; c < 3; ++c) {
      // Each of C, M and Y is added to K and subtracted from 255, clamped at 0. For example, C 100
      // with K 200 gives 255 - 300, which clamps to 0.
      int v = 255 - (p[c] + p[3]);
      rgb[i * outChannels + c] = std::uint8_t(v < 0 ? 0 : v);
    }
    if (alpha) rgb[i * outChannels + 3] = p[4];
  }
  return rgb;
}

// The standard base64 alphabet, used only for encoding.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  // '-' and '_' are accepted as the URL-safe forms of 62 and 63.
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, RasterRecord* record, std::vector<std::uint8_t>* pixels) {
  Source source{data, size, 0};
  return DecodeRows(&source, record, pixels);
}

bool ReadPngRecord(const std::uint8_t* data, std::size_t size, RasterRecord* record) {
  Source source{data, size, 0};
  return DecodeRows(&source, record, nullptr);
}

bool EncodePng(const RasterRecord& record, const std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t>* png) {
  int width = record.bounds.right - record.bounds.left;
  int height = record.bounds.bottom - record.bounds.top;
  bool alpha = record.colorSpace & kAlphaChannel;
  int space = record.colorSpace & ~kAlphaChannel;
  // Pixels must be exactly the size the record implies; the output is cleared only after this
  // check, and EncodeRows then appends to it.
  if (width <= 0 || height <= 0 || pixels.size() != RasterBytes(record)) return false;
  png->clear();
  // PNG has no CMYK colour type, so CMYK is converted to RGB with the alpha kept.
  if (space == kCMYKColorSpace)
    return EncodeRows(width, height, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                      CmykToRgbBytes(pixels, alpha), alpha ? 4 : 3, png);
  int type = space == kGrayColorSpace ? (alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY)
                                      : (alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
  // Grey and RGB pixels go out unchanged; the channel count of the colour space sets the row
  // stride.
  return EncodeRows(width, height, type, pixels, RasterChannels(record.colorSpace), png);
}

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>* bytes) {
  bytes->clear();
  bytes->reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  bool padding = false;
  for (char c : text) {
    // Whitespace anywhere is skipped. After the first '=', any further data character makes the
    // text invalid.
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = Base64Value(c);
    if (v < 0 || padding) return false;
    // Four 6-bit values fill 24 bits, which are emitted as three bytes.
    bits = (bits << 6) | std::uint32_t(v);
    if (++count == 4) {
      bytes->push_back(std::uint8_t(bits >> 16));
      bytes->push_back(std::uint8_t(bits >> 8));
      bytes->push_back(std::uint8_t(bits));
      bits = 0;
      count = 0;
    }
  }
  // A single leftover character holds only 6 bits, too few for a byte.
  if (count == 1) return false;
  // Two leftover characters hold 12 bits and give one byte (bits >> 4). Three hold 18 bits and
  // give two bytes: bits >> 10, then bits >> 2 cut to 8 bits.
  if (count >= 2) bytes->push_back(std::uint8_t(bits >> (count == 2 ? 4 : 10)));
  if (count == 3) bytes->push_back(std::uint8_t(bits >> 2));
  return true;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Each whole 3-byte group becomes four characters, taking 6 bits at a time from the top.
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += kBase64[(v >> s) & 63];
  }
  std::size_t left = bytes.size() - i;
  // One leftover byte gives two characters and '=='; two leftover bytes give three characters and
  // '='.
  if (left) {
    std::uint32_t v = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += left == 2 ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}
