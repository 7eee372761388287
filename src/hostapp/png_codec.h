// PNG bytes to and from raster pixels, in memory: what an SVG image's data
// URI holds. Decoding is bounded by the raster limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_suites.h"

// Any PNG into 8-bit RGB, or RGB with alpha when the image has any
// transparency. False when the data is damaged or too large.
bool DecodePng(const std::uint8_t* data, std::size_t size, RasterRecord* record, std::vector<std::uint8_t>* pixels);
// The record DecodePng would give, from the PNG's header alone; false when
// the header is damaged or the image too large.
bool ReadPngRecord(const std::uint8_t* data, std::size_t size, RasterRecord* record);
// A raster as PNG: grey and RGB as they are, CMYK converted to RGB.
bool EncodePng(const RasterRecord& record, const std::vector<std::uint8_t>& pixels, std::vector<std::uint8_t>* png);

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>* bytes);
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
