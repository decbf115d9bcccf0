/*
 * Draws a texture as a tinted nine-slice image placed by its transform and pixel inset. Loading
 * and setting a texture rebuild the element's property sheet, which binds the texture and its
 * scale to `_MainTex`. Draw rebuilds the sheet again if the texture's size or mip shift has
 * changed, writes the geometry into the device's dynamic buffer and draws it with the shader's
 * passes. Each element owns its sheet, while the material is shared and looked up on each use.
 */
#include "Runtime/GUI/GUITexture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GUI/GUITextureGeometry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>

namespace
{
// Hide and don't save: the engine's own material.
constexpr uint32_t kEngineHideFlags = 61;
// A texture padded up to its device size on purpose keeps the unit scale.
constexpr int kPaddedTextureUsage = 6;
constexpr TransferMetaFlags kHiddenFieldFlag = 2048;

// Forgotten, not destroyed, at shutdown: the object goes with the others.
PPtr<Material> g_GUITextureMaterial;
// The comma expression exists for its side effect: initialising this constant registers the
// callback during static initialisation, and the value itself is just true.
const bool g_GUITextureMaterialCleanup =
    (RegisterInitCleanupCallbacks(
         nullptr, [](void*) { g_GUITextureMaterial = PPtr<Material>(); }, 0, nullptr),
     true);

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

bool IsPowerOfTwo(int32_t value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 12 & 11 is
    // 8. The first test rules out zero and negative sizes.
    return value > 0 && (value & (value - 1)) == 0;
}

// The global mip limit drops top levels only where there are mip levels, so a texture without them
// has shift 0. Null takes the limit, the same value the constructor starts with.
int32_t MipShiftOf(const Texture* texture)
{
    if (texture == nullptr || texture->HasMipMap())
        return Texture::GetGlobalMipLimit();
    return 0;
}

float ScaleComponent(int32_t size, int32_t padded, int32_t shift)
{
    // Both sizes are shifted before dividing, to match the level in use: size 100 padded to 128 at
    // shift 1 gives 50 / 64 = 0.78125. A padded size shifted down to 0 gives 1 instead of a
    // division by zero.
    const int32_t paddedShifted = padded >> shift;
    if (paddedShifted < 1)
        return 1.0f;
    return static_cast<float>(size >> shift) / static_cast<float>(paddedShifted);
}
} // namespace

uint8_t GUIColorChannelToByte(float value)
{
    if (value > 1.0f)
        return 255;
    // The negated test also catches NaN, which must not reach the cast. Past this point the value
    // lies above 0 and at most 1, so the result fits a byte: 0.5 gives floor(127.5 + 0.5) = 128.
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint8_t>(std::floor(value * 255.0f + 0.5f));
}

ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color)
{
    return ColorRGBA32(GUIColorChannelToByte(color.r), GUIColorChannelToByte(color.g),
                       GUIColorChannelToByte(color.b), GUIColorChannelToByte(color.a));
}

// Only a 2D texture with a side that is no power of two, that the device cannot use at that size
// and that is not padded on purpose, gets a scale other than 1.
Vector2f GUITextureScale(const Texture& texture, int32_t width, int32_t height, int32_t mipShift)
{
    if (texture.GetDimension() != kTexDim2D || (IsPowerOfTwo(width) && IsPowerOfTwo(height)) ||
        texture.IsNonPowerOfTwoUsable() || texture.GetUsageMode() == kPaddedTextureUsage)
        return Vector2f(1.0f, 1.0f);
    // Shifts past the width of the value would be undefined; such a texture
    // has no level that small anyway.
    const int32_t shift = mipShift < 0 ? 0 : (mipShift > 30 ? 30 : mipShift);
    return Vector2f(ScaleComponent(width, texture.GetGLWidth(), shift),
                    ScaleComponent(height, texture.GetGLHeight(), shift));
}

Material* GetGUITextureMaterial()
{
    // The pointer is resolved on each call, so if the material no longer resolves, a new one is
    // made below. A missing shader is not remembered either: the next call looks for it again.
    if (Material* material = g_GUITextureMaterial.Dereference())
        return material;
    auto* shader = static_cast<Shader*>(
        GetBuiltinResourceManager().GetResource(ClassID::Shader, "Internal-GUITexture.shader"));
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    g_GUITextureMaterial = material;
    return material;
}

GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_CachedMipShift(Texture::GetGlobalMipLimit())
{
}

GUITexture::~GUITexture()
{
    ReleaseProperties();
}

void GUITexture::Reset()
{
    Super::Reset();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf();
}

void GUITexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The sheet is not serialized, so it is built once the loaded texture reference is in place.
    // The cached size is not loaded either; the first Draw sees the difference from the real size
    // and rebuilds with the right scale.
    RebuildProperties();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Dereference();
}

void GUITexture::SetTexture(Texture* texture)
{
    // The cached size and mip shift must be set before the rebuild, which computes the scale from
    // them. With null the old size and sheet stay, but Draw returns before it uses them.
    m_Texture = texture;
    if (texture != nullptr)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
    }
    m_CachedMipShift = MipShiftOf(texture);
    RebuildProperties();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    RebuildProperties();
}

void GUITexture::SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::ReleaseProperties()
{
    if (m_Properties != nullptr)
        m_Properties->Release(kMemShader);
    // Clearing the pointer keeps a later rebuild or the destructor from releasing the same sheet
    // twice.
    m_Properties = nullptr;
}

void GUITexture::RebuildProperties()
{
    Material* material = GetGUITextureMaterial();
    Texture* texture = m_Texture.Dereference();
    if (material == nullptr || texture == nullptr)
        return;
    Shader* shader = material->GetShader();
    const Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return;
    // The old sheet is released only after the material, texture and shader have been found, so a
    // rebuild that returns early above leaves the previous sheet in use.
    ReleaseProperties();
    m_Properties = runtime->CreateDefaultPropertiesCopy();
    const TexturePropertySource source = MakeTexturePropertySource(*texture);
    m_Properties->SetTexture(MainTexName(), &source);
    // Without a `_MainTex` texture entry in the sheet there is nothing to scale, and the sheet is
    // kept as it is.
    if (m_Properties->FindPropertyIndex(MainTexName(), ShaderPropertySheet::kTexture) < 0)
        return;
    const Vector2f scale = GUITextureScale(*texture, m_CachedWidth, m_CachedHeight, m_CachedMipShift);
    const float scaleValues[2] = {scale.x, scale.y};
    const float offsetValues[2] = {0.0f, 0.0f};
    m_Properties->SetTextureScaleAndOffset(MainTexName(), scaleValues, offsetValues);
}

Rectf GUITexture::GetScreenRect(const Rectf& c)
{
    const Transform& transform = GetGameObject().GetTransform();
    const Vector3f p = transform.GetPosition();
    const Vector3f s = transform.GetLossyScale();
    Rectf r;
    // The left edge must be computed first, since the width is the right edge minus it. With
    // camera width 800, position 0.5, scale 0.25 and an inset of x 10, width 20, the left edge is
    // 10 + 300 = 310, the right edge 500 + 30 = 530 and the width 220. With scale 0 the size is
    // that of the inset alone.
    r.x = m_PixelInset.x + c.width * (p.x - s.x * 0.5f);
    r.width = c.width * (p.x + s.x * 0.5f) + (m_PixelInset.x + m_PixelInset.width) - r.x;
    r.y = m_PixelInset.y + c.height * (p.y - s.y * 0.5f);
    r.height = c.height * (p.y + s.y * 0.5f) + (m_PixelInset.y + m_PixelInset.height) - r.y;
    return r;
}

void GUITexture::Draw(const Rectf& cameraPixelRect)
{
    Texture* texture = m_Texture.Dereference();
    if (texture == nullptr)
        return;
    const int32_t mipShift = MipShiftOf(texture);
    // A texture's size or the global mip limit can change without a call to SetTexture, so both
    // are compared on each draw, before the sheet is used.
    if (texture->GetDataWidth() != m_CachedWidth || texture->GetDataHeight() != m_CachedHeight ||
        mipShift != m_CachedMipShift)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipShift = mipShift;
        RebuildProperties();
    }
    Material* material = GetGUITextureMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || m_Properties == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    // The projection starts at 0, 0 because GetScreenRect leaves out the camera rectangle's own x
    // and y.
    SetupPixelOrthoProjection(Rectf{0.0f, 0.0f, cameraPixelRect.width, cameraPixelRect.height}, device, true,
                              0);

    NineSliceGrid grid;
    grid.rect = GetScreenRect(cameraPixelRect);
    grid.textureWidth = static_cast<float>(texture->GetDataWidth());
    grid.textureHeight = static_cast<float>(texture->GetDataHeight());
    grid.left = m_LeftBorder;
    grid.right = m_RightBorder;
    grid.top = m_TopBorder;
    grid.bottom = m_BottomBorder;
    // The tint travels in the vertices, so elements of different colours can share one material.
    grid.color = GUIColorToBytes(m_Color);

    DynamicVBO& buffer = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    // A failed reservation skips the image for this draw. On success the block has room for
    // exactly the 16 vertices and 54 indices written next, and it is committed before any pass
    // draws it.
    if (!buffer.ReserveBlock(sizeof(GUIVertex), kNineSliceVertexCount, kNineSliceIndexCount,
                             kPrimitiveTriangles, chunk))
        return;
    WriteNineSliceGeometry(grid, static_cast<GUIVertex*>(chunk.vertexData), chunk.indexData);
    buffer.CommitBlock(chunk, kNineSliceVertexCount, kNineSliceIndexCount);

    GlobalShaderState& global = GetGlobalShaderState();
    Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    // The geometry is written once and reused by every pass; a pass that returns no channels is
    // skipped.
    for (Shaderform::Pass* pass : subShader.passes)
    {
        const BindingSlotSet* channels = pass->ApplyPass(0, m_Properties, global, shader);
        if (channels != nullptr)
            DrawGUIGeometry(device, chunk, *channels);
    }
}

// The names are the serialized field names, so renaming one affects existing data. The sheet and
// the cached size and mip shift are left out because they are derived from the texture.
template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kHiddenFieldFlag);
    transfer.Transfer(m_Color, "m_Color", kHiddenFieldFlag);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

ORVEX_IMPLEMENT_SERIALIZE(GUITexture)
