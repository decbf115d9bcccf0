/*
 * Draws and measures a text element placed in viewport units, where (0.5, 0.5) is the centre. Draw
 * and GetScreenRect both resolve a font, fetch the laid-out text through RequestGenerator and take
 * the anchor shift from GetTextOrigin, so a placement change in one has to be matched in the
 * other. Pixel correct mode works in whole pixels under a pixel projection; the other mode treats
 * the viewport as a unit square and scales with the transform. Generators are borrowed from a
 * shared cache and fetched again for each use, so the setters only have to change fields.
 */
#include "Runtime/Text/GUIText.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/DefaultFont.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>

namespace TextRenderingPrivate
{
namespace
{
constexpr TransferMetaFlags kHiddenFieldFlag = 2048;
// These are the vertex streams the generator's mesh is filled with; the immediate path is told to
// use just these.
constexpr uint32_t kTextChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
// The non-pixel-correct text is 1/20 of a viewport per font pixel scale.
constexpr float kUnitTextScale = 0.05f;

// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, so a text moving across the
// origin keeps even steps.
float RoundToPixel(float value)
{
    return std::floor(value + 0.5f);
}

// Material tags split the text into sub-meshes; the element draws them all
// with its one material. A device without mesh buffers draws the copied
// vertices and every index in one go.
void DrawWholeMesh(const BindingSlotSet& channels, Mesh& mesh)
{
    MeshBuffers buffers;
    if (!mesh.GetVertexBuffersForDraw(buffers, channels.channelMask, nullptr))
    {
        DrawMeshImmediate(channels, mesh, kTextChannels);
        return;
    }
    for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
        DrawMeshBuffersSubmesh(buffers, mesh.GetSubMeshes(), channels, static_cast<int32_t>(subMesh));
}
} // namespace

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

// Restores the layout settings only. The text, font, material, font size, style, colour and rich
// text flag keep their values.
void GUIText::Reset()
{
    Super::Reset();
    m_PixelCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
}

// Answers only the font set on the element, null when none resolves; the font Draw ends up with
// comes from GetFontAndMaterial.
Font* GUIText::GetFont() const
{
    return m_Font.Dereference();
}

void GUIText::SetFont(Font* font)
{
    m_Font = font;
}

Material* GUIText::GetMaterial()
{
    return GetFontAndMaterial(m_Font, m_Material).material;
}

void GUIText::SetMaterial(Material* material)
{
    m_Material = material;
}

Material* GUIText::GetInstantiatedMaterial()
{
    // The element's own material first: without a default font the lookup
    // answers nothing, and the instance made last time would be lost.
    Material* material = m_Material.Dereference();
    if (material == nullptr)
        material = GetMaterial();
    if (material == nullptr)
        material = GetDefaultFontMaterial();
    if (material == nullptr)
        return nullptr;
    Material* instance = Material::GetInstantiatedMaterial(material, *this, false);
    // A different pointer means a new instance was made. It has to be stored, or the next call
    // would start again from the shared material.
    if (instance != material)
        SetMaterial(instance);
    return instance;
}

TextMeshGenerator* GUIText::RequestGenerator(Font& font)
{
    if (m_Text.empty())
        return nullptr;
    // The generator keeps its own copy of the characters, so this string may end with the call.
    // The returned pointer belongs to the cache, and a flush deletes it, so callers use it at once
    // and do not store it.
    const UTF16String text(m_Text.c_str());
    return &GetTextMeshGenerator(text, &font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing,
                                 m_RichText, m_PixelCorrect, m_Color, 1.0f, m_FontSize, m_FontStyle);
}

Vector2f GUIText::GetTextOrigin(const TextMeshGenerator& generator) const
{
    // The odd rectangle makes GetTextOffset answer an anchor shift instead of a place inside a
    // box: columns give 0, -w/2 and -w, rows give 0, h/2 and h. For a 100 by 20 text, anchor 4
    // gives (-50, 10) and anchor 8 gives (-100, 20).
    const Rectf& textRect = generator.GetTextRect();
    return generator.GetTextOffset(Rectf{0.0f, 0.0f, -textRect.width, 2.0f * textRect.height});
}

void GUIText::Draw(const Rectf& cameraPixelRect)
{
    if (m_Text.empty())
        return;
    // Drawing needs both a font and a material, while GetScreenRect manages with the font alone.
    const FontAndMaterial resolved = GetFontAndMaterial(m_Font, m_Material);
    if (resolved.font == nullptr || resolved.material == nullptr)
        return;
    TextMeshGenerator* generator = RequestGenerator(*resolved.font);
    Mesh* mesh = generator != nullptr ? generator->GetMesh() : nullptr;
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;

    Vector2f origin = GetTextOrigin(*generator);
    const float width = generator->GetTextRect().width;
    // Centred (1) and right (2) alignment move the drawn vertices by half or all of the width.
    // GetScreenRect leaves this out, as its box depends on the anchor only.
    if (m_Alignment == 1)
        origin.x += m_PixelCorrect ? RoundToPixel(width / 2.0f) : width / 2.0f;
    else if (m_Alignment == 2)
        origin.x += width;

    GfxDevice& device = GetGfxDevice();
    // Taken before the projection and view matrices are overwritten below, and held until the draw
    // ends.
    DeviceMVPMatricesState saved(device);
    const Transform& transform = GetGameObject().GetTransform();
    const Vector3f position = transform.GetPosition();
    Matrix4x4f matrix;
    if (m_PixelCorrect)
    {
        SetupPixelOrthoProjection(Rectf{0.0f, 0.0f, cameraPixelRect.width, cameraPixelRect.height}, device,
                                  true, 0);
        // The element's position is rounded after the pixel offset is added, so a fractional
        // offset cannot leave the glyphs between pixels.
        matrix.SetTranslate(Vector3f(RoundToPixel(position.x * cameraPixelRect.width + m_PixelOffset.x),
                                     RoundToPixel(position.y * cameraPixelRect.height + m_PixelOffset.y),
                                     0.0f));
        // Layout y grows downwards and the screen's grows upwards, hence the flip. The origin is
        // applied inside it, so its y is negated to come out as position plus origin.y, as in
        // GetScreenRect.
        matrix.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        matrix.Translate(Vector3f(origin.x, -origin.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        // The viewport spans 0 to 1 on both axes, so the transform's position can be used
        // unconverted.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection.m_Data);
        const Vector3f scale = transform.GetLossyScale();
        const float sx = scale.x * resolved.font->GetPixelScale() * kUnitTextScale;
        // The negative factor does the flip here. With scale 1 and a pixel scale of 0.1, sy is
        // -0.005, so a 20 unit high text covers 0.1 of the viewport.
        const float sy = scale.y * resolved.font->GetPixelScale() * -kUnitTextScale;
        matrix.SetTranslate(Vector3f(position.x + origin.x * sx, position.y - origin.y * sy, 0.0f));
        matrix.Scale(Vector3f(sx, sy, 1.0f));
    }
    // The placement goes into the view matrix, so the cached mesh itself is never changed for an
    // element's position.
    device.SetViewMatrix(matrix.m_Data);

    GlobalShaderState& global = GetGlobalShaderState();
    const Shader* shader = resolved.material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passCount = resolved.material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        // A pass that yields no channel bindings is skipped; the others still draw.
        const BindingSlotSet* channels = resolved.material->SetPass(pass, global, subShader);
        if (channels != nullptr)
            DrawWholeMesh(*channels, *mesh);
    }
}

// Returns the box in screen pixels with y at its lower edge. The size comes from the screen
// manager and not from the rectangle passed in; without a manager it counts as 0 by 0.
Rectf GUIText::GetScreenRect(const Rectf&)
{
    if (m_Text.empty())
        return Rectf();
    const FontAndMaterial resolved = GetFontAndMaterial(m_Font, m_Material);
    if (resolved.font == nullptr)
        return Rectf();
    TextMeshGenerator* generator = RequestGenerator(*resolved.font);
    if (generator == nullptr)
        return Rectf();
    const Vector2f origin = GetTextOrigin(*generator);
    const float w = generator->GetTextRect().width;
    const float h = generator->GetTextRect().height;
    const ScreenManager* screen = GetScreenManager();
    const float screenWidth = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float screenHeight = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    const Vector3f p = GetGameObject().GetTransform().GetPosition();
    if (m_PixelCorrect)
    {
        // On an 800 by 600 screen, a 100 by 20 text at (0.5, 0.5) with anchor 4 and no offset gets
        // ox 350 and oy 310, the top edge, so the result is {350, 290, 100, 20}.
        const float ox = RoundToPixel(screenWidth * p.x + m_PixelOffset.x) + origin.x;
        const float oy = RoundToPixel(screenHeight * p.y + m_PixelOffset.y) + origin.y;
        return Rectf{ox, oy - h, w, h};
    }
    const Vector3f scale = GetGameObject().GetTransform().GetLossyScale();
    const float sx = scale.x * resolved.font->GetPixelScale() * kUnitTextScale;
    const float sy = scale.y * resolved.font->GetPixelScale() * -kUnitTextScale;
    // Since sy is negative, adding h * sy steps down from the top edge to the lower one, and -h *
    // sy is a positive height when the scales are positive.
    return Rectf{(origin.x * sx + p.x) * screenWidth, (p.y - origin.y * sy + h * sy) * screenHeight,
                 w * sx * screenWidth, -h * sy * screenHeight};
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the calls below is the stored order, which differs from the declaration order
    // of the members: the anchor precedes the alignment.
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kHiddenFieldFlag);
    // The text has any length, so the stream is padded before the fixed-size fields that follow.
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", kHiddenFieldFlag);
    transfer.Transfer(m_Alignment, "m_Alignment", kHiddenFieldFlag);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}
} // namespace TextRenderingPrivate

ORVEX_IMPLEMENT_SERIALIZE(GUIText)
