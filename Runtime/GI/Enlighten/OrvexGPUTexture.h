#pragma once

#include "platform/gikit/GpuTexture.h"
#include "platform/gikit/KitMemory.h"

#include <cstdint>

// Where the kit writes one output of a system: a rectangle of an atlas
// texture's pixels, given by its first texel and the atlas's row pitch. Kit
// memory; destroyed through Release.
class OrvexGPUTextureUpdater final : public gikit::IGpuTextureUpdater
{
public:
    // Note the order: the write pointer comes third, as the system passes it.
    static OrvexGPUTextureUpdater* Create(uint32_t request, uint32_t rowPitch, void* writePointer,
                                          int32_t width, int32_t height, int32_t colorSpace,
                                          int32_t rgbmRange, int32_t outputIndex);

    void Release() override;
    void* GetWritePointer() override { return m_WritePointer; }
    uint32_t GetRowPitch() override { return m_RowPitch; }
    int GetFirstLevel() override { return 0; }
    int GetLevelCount() override { return 1; }
    void BeginWrite() override {}
    void EndWrite() override {}
    void DataChanged() override {}
    void Invalidate() override {}
    bool MatchesRequest(uint32_t request) override { return request == m_Request; }

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetColorSpace() const { return m_ColorSpace; }
    int32_t GetRgbmRange() const { return m_RgbmRange; }
    int32_t GetOutputIndex() const { return m_OutputIndex; }

    OrvexGPUTextureUpdater(uint32_t request, uint32_t rowPitch, int32_t width, int32_t height,
                           void* writePointer, int32_t colorSpace, int32_t rgbmRange, int32_t outputIndex);

private:
    ~OrvexGPUTextureUpdater() override = default;
    template <class T>
    friend void gikit::DeleteObject(T*, const char*);

    uint32_t m_Request;
    uint32_t m_RowPitch;
    int32_t m_Width;
    int32_t m_Height;
    void* m_WritePointer;
    int32_t m_ColorSpace;
    int32_t m_RgbmRange;
    int32_t m_OutputIndex;
};

// One output texture of a system: owns its updater. Kit memory; destroyed
// through Release, which releases the updater first.
class OrvexGPUTexture final : public gikit::IGpuTexture
{
public:
    // Null (nothing allocated) without an updater.
    static OrvexGPUTexture* Create(OrvexGPUTextureUpdater* updater);

    void Release() override;
    gikit::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

    explicit OrvexGPUTexture(OrvexGPUTextureUpdater* updater) : m_Updater(updater) {}

private:
    ~OrvexGPUTexture() override = default;
    template <class T>
    friend void gikit::DeleteObject(T*, const char*);

    OrvexGPUTextureUpdater* m_Updater;
};

// The textures the update manager itself may ask for. The kit asks for none;
// a cube-map request creates the cube map a real request would get (and
// reports when it cannot), then frees it again and answers null, since
// nothing would hand it to the kit or own it afterwards.
class OrvexGPUTextureAllocator final : public gikit::IGpuTextureAllocator
{
public:
    gikit::IGpuTexture* AllocateOutputTexture(int, int, uint32_t) override { return nullptr; }
    gikit::IGpuTexture* AllocateDirectionalTexture(int, int, uint32_t) override { return nullptr; }
    gikit::IGpuTexture* AllocateCubemap(int faceSize) override;
    gikit::IGpuTexture* AllocateProbeTexture(int, int, uint32_t) override { return nullptr; }
};
