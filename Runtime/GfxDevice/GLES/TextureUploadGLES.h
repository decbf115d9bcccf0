#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

#include <cstddef>
#include <cstdint>

class GLApi;
struct GraphicsCaps;

// The format a texture of `format` is uploaded in: one the context can
// sample (compressed formats it lacks are decoded to RGBA32; formats without
// a GL form are converted).
int UploadFormatFor(const GraphicsCaps& caps, int format);

// Bytes `mipCount` levels of `faces` images of the format and size take,
// each level by the image size rule; a 3D level holds its depth in slices.
size_t TextureLevelsByteSize(int format, int width, int height, int depth, int mipCount);

// Converts `count` consecutive images between two pixel formats.
void ConvertImages(int sourceFormat, int destinationFormat, int width, int height, int count,
                   const uint8_t* source, uint8_t* destination);

// Uploads every level of a 2D (dimension 2), cube (4: six faces
// `faceStride` bytes apart) or 3D (3) texture into `texture`, converting or
// decoding where the context needs another format. Data shorter than the
// levels need is refused with an error and nothing is uploaded. colorSpace 1
// stores sRGB. Returns the bytes uploaded.
size_t UploadTextureGLES(GLApi& api, GLuint texture, int dimension, int format, const uint8_t* data,
                         size_t dataSize, size_t faceStride, int width, int height, int depth, int mipCount,
                         int colorSpace);

// Replaces a rectangle of one level of a 2D texture; refused like the above
// when the data is short. False when refused.
bool UploadTextureSubData2DGLES(GLApi& api, GLuint texture, int format, const uint8_t* data, size_t dataSize,
                                int level, int x, int y, int width, int height, int colorSpace);
