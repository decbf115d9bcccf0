#pragma once

#include <cstddef>
#include <cstdint>

class ImageReference;
class Texture2D;

// Loads PNG or JPEG bytes into the texture (a first byte 0xFF is read as JPEG
// into RGB24, 0x89 as PNG into ARGB32; the file's top row becomes the
// texture's last row). Data that neither reader accepts, or no data, leaves the
// 8 x 8 RGB24 question-mark placeholder, logs an error and answers false. The
// compress request is taken and ignored: nothing here compresses, so the
// decoded pixels stay as they are. With markNonReadable the texture drops its
// pixels after its next upload. The image's pixels may not outnumber the bytes
// that can hold them (a PNG's file, a JPEG's scan data) by more than a
// compressed file can, so a header's claim never decides alone how much
// memory is taken.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          bool markNonReadable);
// LoadImageIntoTexture, then the mips are rebuilt and the texture uploaded
// (the placeholder too).
bool LoadImage(Texture2D& texture, const uint8_t* data, size_t size, bool compress, bool markNonReadable);

// Makes the texture width x height in `format` (re-initialised, with mips when
// it had them, unless it already has that size, format and pixels) and views
// its first level; false when that fails.
bool PrepareTextureForImage(Texture2D& texture, int32_t format, int width, int height, ImageReference& out);
