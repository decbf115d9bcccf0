#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <string>

// A texture whose pixels stay in a stream file is not read while its object
// loads: it describes the upload instead, and the uploader (installed by the
// meshes library's start-up, which owns the upload ring) reads the bytes and
// sends them to the device later, a time slice per frame.

// Everything the uploader needs without touching the texture again: the
// texture may be integrated on another thread while the read is in flight.
struct StreamedTextureUpload
{
    TextureID texture = 0;
    // The padded, unscaled copy, when the texture keeps one (0 otherwise).
    TextureID secondTexture = 0;
    std::string path;
    std::string name;
    uint64_t offset = 0;
    // Bytes of one image (all its levels) and the images stored.
    uint64_t imageSize = 0;
    int imageCount = 1;
    int width = 0;
    int height = 0;
    int32_t format = 0;
    int mipCount = 1;
    int dimension = 2;
    int usage = 0;
    int colorSpace = 0;
    int filter = 0;
    int wrap = 0;
    int anisotropy = 1;
    float mipBias = 0.0f;
    int shadowSampling = 2;
    uint32_t uploadFlags = 1;
    int mipLimit = 0;

    uint64_t DataSize() const { return imageSize * static_cast<uint64_t>(imageCount); }
};

// A queued upload: done once the request's generation has moved past the one
// it was queued with.
struct StreamedUploadHandle
{
    const void* request = nullptr;
    uint32_t generation = 0;
};

class StreamedTextureUploader
{
public:
    virtual ~StreamedTextureUploader() = default;
    // Any thread.
    virtual StreamedUploadHandle Queue(const StreamedTextureUpload& upload) = 0;
    virtual bool IsDone(StreamedUploadHandle handle) const = 0;
    // Main thread: drives the uploads until this one is done.
    virtual void Wait(StreamedUploadHandle handle) = 0;
    // Main thread: the texture the upload fills is going away. A request not
    // yet done still finishes in its turn (its read may be writing), but
    // never reaches the device.
    virtual void Cancel(StreamedUploadHandle handle) = 0;
};

// Null until the meshes library starts (and in programs without it).
void SetStreamedTextureUploader(StreamedTextureUploader* uploader);
StreamedTextureUploader* GetStreamedTextureUploader();
