#pragma once

#include "Runtime/Textures/ImageDecoder.h"

// Reads JPEG files through libjpeg-turbo into RGB24, BGR24, RGBA32, ARGB32 or
// BGRA32 (alpha 255). A file that ends early still decodes: its reader
// supplies the end-of-image marker, and the missing rows come out flat.
class JpegDecoder : public ImageDecoder
{
public:
    ~JpegDecoder() override;

    void ReadHeader() override;
    void Decode(uint8_t* pixels, int rowBytes, bool flip, int32_t format) override;

    // The library's state: its decompressor, error manager and source.
    struct State;

private:
    void DestroyLibraryState();
    void FailAndDestroy()
    {
        Fail();
        DestroyLibraryState();
    }

    State* m_State = nullptr;
};
