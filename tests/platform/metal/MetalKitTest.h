/*
 * Gives the platform tests a fixture with a fresh device and queue, plus helpers that create
 * textures, move their bytes and run command buffers to the end. Tests typically fill a texture,
 * encode and commit work, wait for it, then compare what Read returns and what the device's
 * validation log holds. The wait matters because committed work runs on the queue's own thread.
 */
#pragma once

#include "platform/metal/BlitCommandEncoder.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// A device of its own per test (so records and errors are the test's), a queue
// and helpers for textures and their bytes.
class MetalKitTest : public ::testing::Test
{
protected:
    // The call takes no device, so replacing the device for the next test does not stand in for
    // it.
    void TearDown() override { metalkit::ResetFaults(); }

    std::shared_ptr<metalkit::Texture> MakeTexture(metalkit::PixelFormat format, metalkit::NSUInteger width,
                                                   metalkit::NSUInteger height, metalkit::NSUInteger levels = 1,
                                                   metalkit::NSUInteger samples = 1)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        d.mipmapLevelCount = levels;
        d.sampleCount = samples;
        // The texture type follows the sample count, so a caller asks for multisampling by passing
        // samples above 1 and cannot get a mismatched pair.
        d.textureType = samples > 1 ? metalkit::TextureType::Type2DMultisample : metalkit::TextureType::Type2D;
        return device->newTextureWithDescriptor(d);
    }

    static std::vector<unsigned char> Read(metalkit::Texture& t, metalkit::NSUInteger level = 0,
                                           metalkit::NSUInteger slice = 0)
    {
        const metalkit::Size size = t.LevelSize(level);
        // Rows are packed without padding, so tests can compare the result with a plain vector: a
        // 4 by 2 texture of 4-byte texels gives 32 bytes.
        const metalkit::NSUInteger row = metalkit::RowBytes(t.pixelFormat(), size.width);
        std::vector<unsigned char> bytes(t.LevelImageBytes(level));
        t.getBytesbytesPerRowbytesPerImagefromRegionmipmapLevelslice(
            bytes.data(), row, bytes.size(), metalkit::RegionMake2D(0, 0, size.width, size.height), level, slice);
        return bytes;
    }

    // Sets the same value in each byte of the level, whatever the format's channel order or size.
    static void Fill(metalkit::Texture& t, unsigned char value, metalkit::NSUInteger level = 0)
    {
        const metalkit::Size size = t.LevelSize(level);
        std::vector<unsigned char> bytes(t.LevelImageBytes(level), value);
        t.replaceRegionmipmapLevelwithBytesbytesPerRow(metalkit::RegionMake2D(0, 0, size.width, size.height), level,
                                                       bytes.data(), metalkit::RowBytes(t.pixelFormat(), size.width));
    }

    static void CommitAndWait(const std::shared_ptr<metalkit::CommandBuffer>& buffer)
    {
        buffer->commit();
        buffer->waitUntilCompleted();
    }

    // Returns a copy, so a vector taken earlier does not show errors logged later.
    std::vector<std::string> Errors() const { return device->Validation().Errors(); }

    // Must stay declared before queue, whose initializer calls it; members are initialized in
    // declaration order.
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("test device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
};
