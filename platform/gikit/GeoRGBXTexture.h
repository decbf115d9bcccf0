#pragma once

// A texture of 4-byte texels in the kit's IFF container: chunks of a
// four-character code, a 32-bit length and that many payload bytes. The
// outer chunk is "FORM" of type "RTEX"; inside it "VERS" (a 32-bit version)
// and "BODY" (width, height, two 32-bit values kept as they are, then
// width x height texels). Other chunks are reported and skipped.

#include "platform/gikit/GeoStream.h"
#include "platform/gikit/KitMemory.h"

#include <cstdint>

namespace gikit
{
class GeoRGBXTexture
{
public:
    static GeoRGBXTexture* Create();
    // Frees the texels and the texture.
    void Release();

    // Replaces what the texture held. False (with the kit's message for a
    // stream that is not a texture) when the container is malformed, a chunk
    // overruns its form or the texels do not all arrive.
    bool Load(IGeoStream& stream);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    uint32_t GetVersion() const { return m_Version; }
    uint32_t GetExtra(int index) const { return m_Extra[index]; }
    // width x height texels, rows as stored; null when the texture has none.
    const uint32_t* GetTexels() const { return m_Texels; }

private:
    GeoRGBXTexture() = default;
    ~GeoRGBXTexture();
    void Clear();
    bool LoadBody(IGeoStream& stream, uint64_t length);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint32_t m_Version = 0;
    uint32_t m_Extra[2] = {0, 0};
    uint32_t* m_Texels = nullptr;

    template <class T, class... Args>
    friend T* NewObject(const char*, Args&&...);
    template <class T>
    friend void DeleteObject(T*, const char*);
};

// Four-character code as stored in file order.
constexpr uint32_t FourCC(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}
} // namespace gikit
