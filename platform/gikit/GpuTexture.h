#pragma once

// How the kit gets the memory it writes a system's outputs into. The host
// implements these: for each output the kit asks the system for a texture
// (CpuSystem::CreateOutputTexture) and writes texels through its updater.
// Objects are destroyed through Release.

#include <cstdint>

namespace gikit
{
// Output formats of the kit.
constexpr uint32_t kOutputFormatRgbm = 6;
// The range of an RGBM texel: value = rgb x alpha x range.
constexpr float kRgbmRange = 5.0f;
// Output index of the irradiance output, the one output the kit writes.
constexpr int kIrradianceOutput = 0;
constexpr int kOutputCount = 5;

class IGpuTextureUpdater
{
public:
    virtual void Release() = 0;
    // RGBA8 texels, row after row, GetRowPitch bytes apart.
    virtual void* GetWritePointer() = 0;
    virtual uint32_t GetRowPitch() = 0;
    virtual int GetFirstLevel() = 0;
    virtual int GetLevelCount() = 0;
    virtual void BeginWrite() = 0;
    virtual void EndWrite() = 0;
    // The texels changed since the host last looked.
    virtual void DataChanged() = 0;
    virtual void Invalidate() = 0;
    // Whether the updater was made for the request value the kit asked with.
    virtual bool MatchesRequest(uint32_t request) = 0;

protected:
    virtual ~IGpuTextureUpdater() = default;
};

class IGpuTexture
{
public:
    virtual void Release() = 0;
    virtual IGpuTextureUpdater* GetUpdater() = 0;

protected:
    virtual ~IGpuTexture() = default;
};

// Textures the update manager itself would ask for; the kit asks for none of
// them (it writes every output through its system's own textures and never
// uses dynamic cube maps), so a host may answer null to all.
class IGpuTextureAllocator
{
public:
    virtual ~IGpuTextureAllocator() = default;
    virtual IGpuTexture* AllocateOutputTexture(int width, int height, uint32_t format) = 0;
    virtual IGpuTexture* AllocateDirectionalTexture(int width, int height, uint32_t format) = 0;
    virtual IGpuTexture* AllocateCubemap(int faceSize) = 0;
    virtual IGpuTexture* AllocateProbeTexture(int width, int height, uint32_t format) = 0;
};
} // namespace gikit
