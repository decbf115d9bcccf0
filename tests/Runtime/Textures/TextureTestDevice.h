/*
 * Lets texture code run without a GPU and keeps what it would have sent. TextureTest installs the
 * device and generous capabilities in SetUp; uploads then reach the overrides, which log the call
 * and copy its data into uploads for the test to inspect. The call log and uploads are separate
 * lists, so clearing one leaves the other.
 */
#pragma once

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <cstring>
#include <vector>

// The recording device, keeping what each texture upload sent.
class TextureRecordingDevice : public RecordingGfxDevice
{
public:
    // One upload with its own copy of the bytes, valid after the caller's buffer is gone. depth is
    // 1 for 2D textures, 6 for cubes (the faces) and the slice count for 3D.
    struct Upload
    {
        TextureID texture;
        int width, height, depth, format, mipCount;
        uint32_t flags;
        std::vector<uint8_t> bytes;
    };
    std::vector<Upload> uploads;
    std::vector<TextureID> freedTextureIDs;
    // Set by a test to make every size fail; otherwise the base class decides.
    bool refuseEveryRenderTargetSize = false;

    void FreeTextureID(TextureID texture) override { freedTextureIDs.push_back(texture); }

    bool IsRenderTargetSizeSupported(int width, int height) const override
    {
        return !refuseEveryRenderTargetSize && RecordingGfxDevice::IsRenderTargetSizeSupported(width, height);
    }

    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override
    {
        // The base class handles the 2D call itself, while the cube and 3D overrides call Record
        // directly.
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, usage, colorSpace);
        Keep(texture, data, dataSize, width, height, 1, format, mipCount, uploadFlags);
    }
    void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                           int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) override
    {
        // The face size goes into the log only; Upload has no field for it.
        Record("UploadTextureCube", texture, dataSize, faceDataSize, size, format, mipCount, uploadFlags,
               colorSpace);
        Keep(texture, data, dataSize, size, size, 6, format, mipCount, uploadFlags);
    }
    void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override
    {
        Record("UploadTexture3D", texture, dataSize, width, height, depth, format, mipCount, uploadFlags);
        Keep(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
    }

private:
    void Keep(TextureID texture, const void* data, size_t size, int width, int height, int depth, int format,
              int mipCount, uint32_t flags)
    {
        Upload upload{texture, width, height, depth, format, mipCount, flags, {}};
        upload.bytes.resize(size);
        // An empty upload may come with a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (size != 0)
            memcpy(upload.bytes.data(), data, size);
        uploads.push_back(std::move(upload));
    }
};

// The object tables with the texture classes, the recording device installed
// and default capabilities (full NPOT support, large textures) for each test.
class TextureTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterTextureClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        Texture::InitializeClass();
        // Installs a pointer to a fixture member, so TearDown has to remove it before the fixture
        // is destroyed.
        SetGfxDevice(&device);
        caps->npotSupport = 2;
        caps->maxTextureSize = 16384;
        caps->has3DTexture = true;
        for (bool& supported : caps->supportsTextureFormat)
            supported = true;
    }
    void TearDown() override
    {
        // The base runs first, so objects it destroys can still reach the device.
        ObjectTablesFixture::TearDown();
        SetGfxDevice(nullptr);
    }

    ScopedGraphicsCaps caps;
    TextureRecordingDevice device;
};
