#pragma once

class ImageReference;

// High-quality resampling (stb_image_resize): Mitchell when a side shrinks,
// cubic B-spline otherwise, edges clamped. Source and destination share one of
// Alpha8, RGB24, BGR24, RGBA32, BGRA32, ARGB32, ARGBFloat, RGBAFloat or
// RGBFloat; for any other format the destination is left unchanged.
void ImageResize(const ImageReference& source, const ImageReference& destination, bool sRGB);

// Blit mode 3: converts through an intermediate format around ImageResize
// when source or destination is in another format.
void BlitResampled(const ImageReference& destination, const ImageReference& source);
