/*
 * Passes texture calls on to m_Textures, which maps each TextureID to its Metal texture and
 * sampler settings. The four upload calls first go through FinishWorkBeforeWriting, which lets
 * recorded GPU work end before a render target's contents are overwritten. Native textures cross
 * this interface as intptr_t values, and a changed sampler setting reaches bound textures through
 * the m_RebindTextures flag.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "platform/metal/Texture.h"

namespace
{
// Metal's usage bit of textures a pass may render to.
constexpr metalkit::NSUInteger kRenderTargetUsage = 4;

metalkit::Texture* AsTexture(intptr_t nativeTexture)
{
    return reinterpret_cast<metalkit::Texture*>(nativeTexture);
}
} // namespace

void GfxDeviceMetal::FinishWorkBeforeWriting(TextureID texture)
{
    const metalkit::Texture* native = m_Textures.NativeTexture(texture);
    // Usage is a bit mask: 5 & 4 gives 4 and goes on to the wait, while 1 & 4 gives 0 and returns.
    // Ordinary textures therefore never stall the CPU here.
    if (native == nullptr || (native->descriptor().usage & kRenderTargetUsage) == 0 ||
        !m_Passes.CommandBuffer())
        return;
    // The order matters: the targets' contents are kept before the commit ends the current work,
    // and a command buffer is ensured again after the wait so that later encoding has one to go
    // into.
    KeepTargetContents();
    m_Passes.CommitAndWait();
    EnsureCommandBuffer();
}

void GfxDeviceMetal::UploadTexture2D(TextureID texture, int, const void* data, size_t dataSize, int width,
                                     int height, int format, int mipCount, uint32_t, int, int colorSpace)
{
    FinishWorkBeforeWriting(texture);
    m_Textures.Upload2D(texture, data, dataSize, width, height, format, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel,
                                            int x, int y, int width, int height, int format, int)
{
    FinishWorkBeforeWriting(texture);
    m_Textures.UploadSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format);
}

void GfxDeviceMetal::UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                                       int size, int format, int mipCount, uint32_t, int colorSpace)
{
    FinishWorkBeforeWriting(texture);
    m_Textures.UploadCube(texture, data, dataSize, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceMetal::UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                                     int depth, int format, int mipCount, uint32_t)
{
    FinishWorkBeforeWriting(texture);
    m_Textures.Upload3D(texture, data, dataSize, width, height, depth, format, mipCount);
}

void GfxDeviceMetal::SetTextureParams(TextureID texture, int, int filter, int wrap, int anisotropy, float,
                                      bool hasMipMap, int, int)
{
    m_Textures.SetParams(texture, filter, wrap, anisotropy, hasMipMap);
    // Bound textures sample through the settings: their samplers are chosen again.
    m_RebindTextures = true;
}

void GfxDeviceMetal::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int)
{
    metalkit::Texture* native = AsTexture(nativeTexture);
    // Registering a null pointer takes the id's record away, so the id does not keep naming its
    // previous texture.
    if (native == nullptr)
    {
        m_Textures.Remove(texture);
        return;
    }
    // A texture the table already shares keeps its one owner, so the new record adds a share to
    // it.
    std::shared_ptr<metalkit::Texture> shared = m_Textures.Shared(native);
    // Built from an empty shared_ptr, this pointer is non-null but owns nothing and never deletes
    // the texture. Whoever registered it must keep it alive for as long as the record is used.
    if (!shared)
        shared = std::shared_ptr<metalkit::Texture>(std::shared_ptr<void>{}, native);
    m_Textures.Register(texture, std::move(shared));
}

void GfxDeviceMetal::UnregisterNativeTexture(TextureID texture)
{
    m_Textures.Remove(texture);
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    // The record holds the device's share of the texture: forgetting it
    // releases the texture once no surface or pass holds it either.
    m_Textures.Remove(texture);
}

intptr_t GfxDeviceMetal::GetNativeTexturePointer(TextureID texture)
{
    // The caller gets a bare pointer without a share, so it is good only while something else
    // holds the texture.
    return reinterpret_cast<intptr_t>(m_Textures.NativeTexture(texture));
}

void GfxDeviceMetal::SetTextureName(TextureID texture, const char* name)
{
    m_Textures.SetName(texture, name);
}

void GfxDeviceMetal::RegisterTexture(TextureID id, std::shared_ptr<metalkit::Texture> texture)
{
    m_Textures.Register(id, std::move(texture));
}
