/*
 * Carries a skin's bone matrices to the vertex shader as plain uniforms, in a pooled uniform
 * buffer or in a float texture. A pose buffer rounds its bone count up, keeps or picks a method
 * that can hold it, and writes the matrices between BeginUpdate and EndUpdate. The skinning pass
 * then calls Bind before its draw and AfterDraw behind it, and the buffer and texture methods use
 * that last call to keep later uploads off data still being read. A pose that no method can hold
 * has a null method, which keeps it out of the skinning queue.
 */
#include "Runtime/GfxDevice/GLES/SkinningMethodsGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceTextureUnitsGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
constexpr int kFloatsPerBone = 12;
constexpr int kBytesPerBone = kFloatsPerBone * 4;
constexpr GLbitfield kMapWriteInvalidate = 0x0A;

// Keeps the matrices in CPU memory and sends them in Bind rather than EndUpdate, because
// Uniform4fv writes to the program in use, and that is only settled at draw time.
class UniformArraySkinMethod final : public SkinMatrixMethodGLES
{
public:
    explicit UniformArraySkinMethod(GLApi& api) : SkinMatrixMethodGLES(kUniformArray), m_Api(api) {}

    float* BeginUpdate(int floatCount) override
    {
        // Resizing keeps the floats already held and zeroes new ones, so padding bones that Update
        // does not write still have defined values.
        m_Floats.resize(static_cast<size_t>(floatCount));
        return m_Floats.data();
    }
    void EndUpdate() override {}
    void Bind(GLint location) override
    {
        // The count is in vec4s, three per bone: 8 bones are 96 floats, sent as 24 vectors.
        m_Api.gl.Uniform4fv(location, static_cast<GLsizei>(m_Floats.size() / 4), m_Floats.data());
    }
    void AfterDraw() override {}
    bool IsSuitable(int boneCount) const override
    {
        return boneCount < UniformArraySkinBoneLimit(m_Api.GetCaps());
    }

private:
    GLApi& m_Api;
    std::vector<float> m_Floats;
};

// A pooled buffer per upload: the pool hands out one the GPU no longer
// reads, so a draw still in flight keeps its matrices.
class UniformBufferSkinMethod final : public SkinMatrixMethodGLES
{
public:
    explicit UniformBufferSkinMethod(GLApi& api) : SkinMatrixMethodGLES(kUniformBuffer), m_Api(api) {}
    ~UniformBufferSkinMethod() override { ReleaseBuffer(); }

    static bool Holds(const GraphicsCaps& caps, int boneCount)
    {
        // With a block limit of 16384 bytes, 16384 / 48 gives 341 bones, so a rounded count of 336
        // fits and 344 does not.
        return caps.gles.useUniformBuffersForSkinning &&
               caps.gles.maxUniformBlockSize / kBytesPerBone >= boneCount;
    }

    float* BeginUpdate(int floatCount) override
    {
        // Each upload gives its previous buffer back to the pool first, so the method holds at
        // most one.
        ReleaseBuffer();
        const uint32_t bytes = static_cast<uint32_t>(floatCount) * 4u;
        m_Buffer = DataBufferPoolGLES::Instance().Acquire(bytes, kDataBufferUsageConstants, false);
        if (m_Buffer == nullptr)
            return nullptr;
        m_Buffer->EnsureSize(bytes);
        float* mapped = static_cast<float*>(m_Buffer->Map(0, bytes, kMapWriteInvalidate));
        // Remembered so that EndUpdate unmaps only a buffer that really was mapped.
        m_Mapped = mapped != nullptr;
        return mapped;
    }
    void EndUpdate() override
    {
        if (m_Mapped)
            m_Buffer->Unmap();
        m_Mapped = false;
    }
    void Bind(GLint) override
    {
        // Binding point 0 is the one the program's matrix block is tied to when it is built, so
        // the location argument is not needed.
        if (m_Buffer != nullptr)
            m_Api.BindBufferBase(GLApi::kIndexedUniform, 0, m_Buffer->GetBuffer());
    }
    void AfterDraw() override
    {
        // Marked after the draw is issued, so that the mark covers the draw that reads these
        // matrices.
        if (m_Buffer != nullptr)
            m_Buffer->MarkUsed();
    }
    bool IsSuitable(int boneCount) const override { return Holds(m_Api.GetCaps(), boneCount); }

private:
    void ReleaseBuffer()
    {
        if (m_Buffer != nullptr)
            m_Buffer->Release();
        m_Buffer = nullptr;
    }

    GLApi& m_Api;
    DataBufferGLES* m_Buffer = nullptr;
    bool m_Mapped = false;
};

// Three float textures, three texels (rows of the matrix) wide and one bone
// high each, used in turn: an update never overwrites what the previous two
// draws read.
class TextureSkinMethod final : public SkinMatrixMethodGLES
{
public:
    TextureSkinMethod(GLApi& api, DeviceTextureUnitsGLES& units)
        : SkinMatrixMethodGLES(kTexture), m_Api(api), m_Units(units)
    {
        m_Api.gl.GenTextures(static_cast<GLsizei>(m_Textures.size()), m_Textures.data());
    }
    ~TextureSkinMethod() override
    {
        for (GLuint& texture : m_Textures)
            m_Api.DeleteTexture(texture);
    }

    float* BeginUpdate(int floatCount) override
    {
        m_Bones = floatCount / kFloatsPerBone;
        m_Floats.resize(static_cast<size_t>(floatCount));
        return m_Floats.data();
    }
    void EndUpdate() override
    {
        const int row = m_Api.GetTables().TextureFormatRow(kTexFormatRGBAFloat, false);
        GLuint& texture = m_Textures[m_Current];
        if (m_Heights[m_Current] < m_Bones)
        {
            // Storage may be immutable: a taller texture is a new one.
            m_Api.DeleteTexture(texture);
            texture = m_Api.CreateTexture(2, row, 1, 3, m_Bones, 1);
            m_Heights[m_Current] = m_Bones;
        }
        // The upload is three RGBA float texels per bone: 8 bones make 3 x 8 texels of 16 bytes,
        // 384 bytes in all.
        m_Api.UploadTextureSubImage(texture, 2, row, 0, 0, 0, 0, 3, m_Bones, 1,
                                    static_cast<int>(m_Floats.size() * sizeof(float)), m_Floats.data());
    }
    void Bind(GLint) override
    {
        // The shader samples off texel centres: no built-in sampler may
        // filter, so the texture's own point sampling applies.
        m_Units.SetDeviceTexture(0, m_Textures[m_Current], 2, DeviceTextureUnitsGLES::kNoSamplerState);
    }
    void AfterDraw() override
    {
        m_Units.SetDeviceTexture(0, 0, 2, DeviceTextureUnitsGLES::kNoSamplerState);
        // The index moves on per draw, not per update: 0, 1, 2, then 0 again. Updates with no draw
        // between them write to the same texture.
        m_Current = (m_Current + 1) % static_cast<int>(m_Textures.size());
    }
    static bool Holds(const GraphicsCaps& caps, int boneCount) { return caps.maxTextureSize >= boneCount; }
    bool IsSuitable(int boneCount) const override { return Holds(m_Api.GetCaps(), boneCount); }

private:
    GLApi& m_Api;
    DeviceTextureUnitsGLES& m_Units;
    std::vector<float> m_Floats;
    std::array<GLuint, 3> m_Textures{};
    // Zero means no storage yet, so a texture gets its storage at the first update with bones that
    // reaches it.
    std::array<int, 3> m_Heights{};
    int m_Current = 0;
    int m_Bones = 0;
};

// Writes the 12 floats of one bone, with the matrix's fourth column landing at floats 3, 7 and 11.
// The shader takes each row as a matrix column and multiplies with the vector on the left, so this
// order must match its GET_MATRIX.
void WriteBoneRows(float* out, const Matrix4x4f& matrix)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            out[row * 4 + column] = matrix.Get(row, column);
}
} // namespace

const char* SkinMatrixMethodName(SkinMatrixMethodGLES::Kind kind)
{
    switch (kind)
    {
    case SkinMatrixMethodGLES::kUniformArray:
        return "uniform array";
    case SkinMatrixMethodGLES::kUniformBuffer:
        return "uniform buffer";
    case SkinMatrixMethodGLES::kTexture:
        return "texture";
    }
    return "unknown";
}

// Components become vec4s, ten are set aside, and each bone takes three. With 1024 components that
// is (256 - 10) / 3 = 82. Callers compare with "less than", so 81 is the highest count accepted,
// or 80 once rounded to a multiple of 8.
int UniformArraySkinBoneLimit(const GraphicsCaps& caps)
{
    return (caps.gles.maxVertexUniformComponents / 4 - 10) / 3;
}

// Uses the same tests as each method's IsSuitable, so a method made here is suitable for the count
// it was made for.
std::unique_ptr<SkinMatrixMethodGLES> CreateSkinMatrixMethod(GLApi& api, DeviceTextureUnitsGLES& units,
                                                             int boneCount)
{
    const GraphicsCaps& caps = api.GetCaps();
    if (boneCount < UniformArraySkinBoneLimit(caps))
        return std::make_unique<UniformArraySkinMethod>(api);
    if (UniformBufferSkinMethod::Holds(caps, boneCount))
        return std::make_unique<UniformBufferSkinMethod>(api);
    if (TextureSkinMethod::Holds(caps, boneCount))
        return std::make_unique<TextureSkinMethod>(api, units);
    return nullptr;
}

void SkinPoseBufferGLES::Update(const Matrix4x4f* matrices, int count)
{
    count = std::max(count, 0);
    // Rounds up to a multiple of 8: 5 gives 8, 8 stays 8 and 9 gives 16.
    const int bones = (count + 7) & ~7;
    // A method that still fits is kept even if an earlier choice would now do: a pose that grew
    // into a uniform buffer stays there when it shrinks.
    if (bones != m_BoneCount && m_Method != nullptr && !m_Method->IsSuitable(bones))
        m_Method.reset();
    // Stored before the method is chosen because programs are looked up by this rounded count,
    // which sizes the shader's bone array.
    m_BoneCount = bones;
    if (m_Method == nullptr)
        m_Method = CreateSkinMatrixMethod(m_Api, m_Units, bones);
    if (m_Method == nullptr)
    {
        // Skins with this pose are not queued until a count that fits.
        char message[96];
        std::snprintf(message, sizeof(message), "GPU skinning: no way to hand %d bones to the device", count);
        ReportLogMessage(message, 0, "", 0, kLogModeError);
        return;
    }
    float* out = m_Method->BeginUpdate(bones * kFloatsPerBone);
    if (out == nullptr)
        return;
    for (int bone = 0; bone < std::min(bones, count); ++bone)
        WriteBoneRows(out + bone * kFloatsPerBone, matrices[bone]);
    m_Method->EndUpdate();
}
