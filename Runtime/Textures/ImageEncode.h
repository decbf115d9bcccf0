#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ImageReference;

// Receives the next bytes of an encoded file.
using ImageWriteCallback = void (*)(void* output, const uint8_t* data, size_t size);

// Rows run bottom-up in memory; both encoders write the last row first, so the
// file's first row is the texture's top row. PNG: 8 bits per channel, RGB for
// RGB24 pixels, else RGBA, zlib level 1. JPEG: RGB24 pixels at the quality
// given (1 to 100). False after a library error.
bool EncodeToPNGData(const uint8_t* pixels, int width, int height, int rowBytes, int32_t format, void* output,
                     ImageWriteCallback write);
bool EncodeToJPGData(const uint8_t* pixels, int width, int height, int rowBytes, int quality, void* output,
                     ImageWriteCallback write);

// Encode an image of any format (converted to RGBA32 when it has alpha, else
// RGB24; JPEG always RGB24) into the byte array; true when bytes came out.
bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& output);
bool EncodeImageToJPG(const ImageReference& image, std::vector<uint8_t>& output, int quality);
// Encodes, then writes the file; false when either fails.
bool EncodeImageToPNGFile(const ImageReference& image, const char* path);
