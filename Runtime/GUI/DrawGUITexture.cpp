/*
 * Draws a texture into a screen rectangle, either as one quad or as a nine-slice grid whose
 * borders keep their size. The full overload reserves space in the device's dynamic vertex buffer,
 * writes and commits the geometry, puts the texture on the material and then draws the same chunk
 * once per pass. The shorter overloads forward to it with zero borders, which select the quad.
 * Checks that can end the call early come before the reservation, so a reserved chunk is also
 * committed.
 */
#include "Runtime/GUI/DrawGUITexture.h"

#include "Runtime/GUI/GUITexture.h"
#include "Runtime/GUI/GUITextureGeometry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// Two triangles that share the edge between vertices 1 and 2 and wind the same way, given the
// vertex order bottom left, bottom right, top left, top right.
constexpr uint16_t kQuadIndices[6] = {0, 2, 1, 1, 2, 3};

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

// Writes the quad or the nine-slice grid; the vertex and index counts.
std::pair<uint32_t, uint32_t> WriteGeometry(const Rectf& r, const Texture& t, const Rectf& s,
                                            int32_t leftBorder, int32_t rightBorder, int32_t topBorder,
                                            int32_t bottomBorder, ColorRGBA32 color, GUIVertex* vertices,
                                            uint16_t* indices)
{
    // Snaps the edges rather than the size, so two rectangles that share an edge coordinate meet
    // on the same pixel without a seam.
    const float left = SnapToPixel(r.x), right = SnapToPixel(r.x + r.width);
    const float top = SnapToPixel(r.y), bottom = SnapToPixel(r.y + r.height);
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        // Screen y grows downwards and texture v upwards, so the bottom vertices take s.y and the
        // top ones s.y + s.height.
        vertices[0] = GUIVertex{left, bottom, 0.0f, color, s.x, s.y};
        vertices[1] = GUIVertex{right, bottom, 0.0f, color, s.x + s.width, s.y};
        vertices[2] = GUIVertex{left, top, 0.0f, color, s.x, s.y + s.height};
        vertices[3] = GUIVertex{right, top, 0.0f, color, s.x + s.width, s.y + s.height};
        for (int i = 0; i < 6; ++i)
            indices[i] = kQuadIndices[i];
        return {4, 6};
    }
    const float width = static_cast<float>(t.GetDataWidth()), height = static_cast<float>(t.GetDataHeight());
    const float l = static_cast<float>(leftBorder), rr = static_cast<float>(rightBorder);
    const float tt = static_cast<float>(topBorder), b = static_cast<float>(bottomBorder);
    // Borders are screen units here and texels in the next line. For a rectangle from 100 to 200,
    // a 64-texel-wide texture, borders of 8 and 16 and the full source, xs is 100, 108, 184, 200
    // and us is 0, 0.125, 0.75, 1. The middle column takes up the stretching.
    const float xs[4] = {left, left + l, right - rr, right};
    const float us[4] = {s.x, s.x + l / width, s.x + s.width - rr / width, s.x + s.width};
    // Rows run from bottom to top to match vs. Vertex row * 4 + column is then, for index 9, row 2
    // and column 1: the inner corner at the top left.
    const float ys[4] = {bottom, bottom - b, top + tt, top};
    const float vs[4] = {s.y, s.y + b / height, s.y + s.height - tt / height, s.y + s.height};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = GUIVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]};
    // The grid's indices depend on the row-by-row vertex order written above, so the two must
    // change together.
    WriteNineSliceIndices(indices);
    return {kNineSliceVertexCount, kNineSliceIndexCount};
}

void PrepareMaterial(Material& material, Texture& texture)
{
    SharedMaterialData& shared = material.GetSharedMaterialData();
    // The sheet has to be built before the texture can be set on it.
    if (!shared.Has(SharedMaterialData::kPropertiesBuilt))
        material.BuildProperties();
    // Gives this material its own data before it is modified, so that materials sharing the block
    // keep their values. The data is fetched again after each such call, because the earlier
    // reference may point to the old block.
    material.UnshareMaterialData();
    material.GetSharedMaterialData().Set(SharedMaterialData::kPassCachesStale);
    material.UnshareMaterialData();
    ShaderPropertySheet& sheet = material.GetSharedMaterialData().properties;
    const TexturePropertySource source = MakeTexturePropertySource(texture);
    sheet.SetTexture(MainTexName(), &source);
    // A material without this texture property has no scale to set, and is drawn as it is.
    if (sheet.FindPropertyIndex(MainTexName(), ShaderPropertySheet::kTexture) < 0)
        return;
    // The global mip limit applies to textures with mipmaps; others pass a shift of 0.
    const int32_t mipShift = texture.HasMipMap() ? Texture::GetGlobalMipLimit() : 0;
    const Vector2f scale =
        GUITextureScale(texture, texture.GetDataWidth(), texture.GetDataHeight(), mipShift);
    const float scaleValues[2] = {scale.x, scale.y};
    const float offsetValues[2] = {0.0f, 0.0f};
    sheet.SetTextureScaleAndOffset(MainTexName(), scaleValues, offsetValues);
}
} // namespace

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t leftBorder,
                    int32_t rightBorder, int32_t topBorder, int32_t bottomBorder, ColorRGBA32 color,
                    Material* material)
{
    Material* guiMaterial = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ReportLogMessage("DrawGUITexture: texture is null", 0, "", 0, kLogModeError);
        return;
    }
    // The caller's material wins over the built-in one. When both are null nothing is drawn and
    // nothing is logged, unlike for a null texture.
    Material* drawWith = material != nullptr ? material : guiMaterial;
    if (drawWith == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    // Reserves for the larger nine-slice case before the shape is known; the commit below passes
    // the counts really written, 4 and 6 for a quad.
    if (!buffer.ReserveBlock(sizeof(GUIVertex), kNineSliceVertexCount, kNineSliceIndexCount,
                             kPrimitiveTriangles, chunk))
        return;
    const auto [vertexCount, indexCount] =
        WriteGeometry(screenRect, *texture, sourceRect, leftBorder, rightBorder, topBorder, bottomBorder,
                      color, static_cast<GUIVertex*>(chunk.vertexData), chunk.indexData);
    buffer.CommitBlock(chunk, vertexCount, indexCount);

    // Changes the material itself, so one supplied by the caller still refers to this texture
    // after the call.
    PrepareMaterial(*drawWith, *texture);
    Shader* shader = drawWith->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passCount = drawWith->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        // A pass for which SetPass returns null is skipped, and the remaining passes are still
        // drawn.
        if (const BindingSlotSet* channels = drawWith->SetPass(pass, GetGlobalShaderState(), subShader))
            DrawGUIGeometry(device, chunk, *channels);
    }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, ColorRGBA32 color,
                    Material* material)
{
    DrawGUITexture(screenRect, texture, sourceRect, 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    // The source rectangle is in normalized coordinates, so 0, 0, 1, 1 is the whole texture
    // whatever its size.
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, 0, 0, color, material);
}
