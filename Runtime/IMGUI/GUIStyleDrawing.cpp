/*
 * Draws a texture or a text mesh so that it shows only inside the current GUI clip rectangle. Both
 * draw functions take the same path: stop if the clip rectangle is empty, get the material for the
 * matching built-in clip shader, put the clip texture into the global shader state, then issue the
 * draw. The materials and the clip texture sit in file-level references and are made on the draw
 * path, the texture along with the first material. Text also replaces the device's view matrix for
 * the length of its draw and puts it back.
 */
#include "Runtime/IMGUI/GUIStyleDrawing.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>

namespace
{

constexpr uint32_t kEngineHideFlags = 61;
constexpr int kClipTextureSize = 16;
// Used only when DrawWholeMesh falls back to immediate drawing; the buffered path takes its mask
// from the pass's own channels.
constexpr uint32_t kTextChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// By instance id: made once, gone with every other object at shutdown and
// forgotten then (a later start-up hands the same ids to other objects), and
// made again by the next start-up's first draw.
PPtr<Material> g_TextureMaterial;
PPtr<Material> g_TextMaterial;
PPtr<Texture2D> g_ClipTexture;

// Opaque inside, transparent on the one-texel border: the clip matrix maps
// the visible rectangle onto the interior, everything else onto the border.
void CreateClipTexture()
{
    // Each of the two materials asks for the texture when it is created, so the second request
    // finds it here and both share one.
    if (g_ClipTexture.Dereference() != nullptr)
        return;
    Texture2D& texture = *CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    texture.InitTexture(kClipTextureSize, kClipTextureSize, kTexFormatAlpha8, 0u);
    texture.SetHideFlags(kEngineHideFlags);
    texture.SetName("OrvexGUIClip");
    if (uint8_t* pixels = texture.GetWritableImageData(0))
    {
        // With 16 texels a side, x and y from 1 to 14 get 255 and rows and columns 0 and 15 get 0.
        // Texel (1, 1) is index 17 and opaque; texel (15, 3) is index 63 and transparent.
        for (int y = 0; y < kClipTextureSize; ++y)
            for (int x = 0; x < kClipTextureSize; ++x)
                pixels[y * kClipTextureSize + x] =
                    (x > 0 && x < kClipTextureSize - 1 && y > 0 && y < kClipTextureSize - 1) ? 255 : 0;
    }
    texture.Reupload();
    texture.SetFilterMode(0);
    texture.SetWrapMode(1);
    g_ClipTexture = &texture;
}

// The clip texture is a global shader texture; set it before every draw, as
// other rendering may have replaced the global sheet's entry.
void BindClipTexture()
{
    Texture2D* texture = g_ClipTexture.Dereference();
    GlobalShaderState& global = GetGlobalShaderState();
    if (texture == nullptr || global.properties == nullptr)
        return;
    static const FastPropertyName clipTextureName("_GUIClipTexture");
    const TexturePropertySource source = MakeTexturePropertySource(*texture);
    global.properties->SetTexture(clipTextureName, &source);
}

// Returns the material held in the slot, or makes it on first use. A missing shader leaves the
// slot empty, so the next draw tries again. Making a material also makes the clip texture, which
// is why callers run this before BindClipTexture.
Material* ClipMaterial(PPtr<Material>& slot, const char* shaderName)
{
    if (Material* material = slot.Dereference())
        return material;
    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(ClassID::Shader, shaderName));
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kEngineHideFlags);
    slot = material;
    CreateClipTexture();
    return material;
}

void DrawWholeMesh(const BindingSlotSet& channels, Mesh& mesh)
{
    MeshBuffers buffers;
    // Without vertex buffers for the wanted channels, the mesh is drawn immediately in one call.
    // Otherwise each submesh is drawn in turn, and a mesh with no submeshes draws nothing.
    if (!mesh.GetVertexBuffersForDraw(buffers, channels.channelMask, nullptr))
    {
        DrawMeshImmediate(channels, mesh, kTextChannels);
        return;
    }
    for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
        DrawMeshBuffersSubmesh(buffers, mesh.GetSubMeshes(), channels, static_cast<int32_t>(subMesh));
}

} // namespace

void ForgetGUIDrawingObjects()
{
    // Only the references are reset here; nothing is destroyed.
    g_TextureMaterial = PPtr<Material>();
    g_TextMaterial = PPtr<Material>();
    g_ClipTexture = PPtr<Texture2D>();
}

void DrawClippedTexture(const Rectf& position, Texture* texture, const ColorRGBAf& color, float borderLeft,
                        float borderRight, float borderTop, float borderBottom)
{
    if (GUIClipRectIsEmpty() || texture == nullptr)
        return;
    Material* material = ClipMaterial(g_TextureMaterial, "Internal-GUITextureClip.shader");
    if (material == nullptr)
        return;
    BindClipTexture();
    // The casts cut towards zero, so a border of 3.9 becomes 3 and one of 0.9 becomes 0.
    DrawGUITexture(position, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, static_cast<int32_t>(borderLeft),
                   static_cast<int32_t>(borderRight), static_cast<int32_t>(borderTop),
                   static_cast<int32_t>(borderBottom), GUIColorTo32(color), material);
}

void DrawClippedText(const GUIStyle& style, const Rectf& position, TextMeshGenerator& generator)
{
    if (GUIClipRectIsEmpty())
        return;
    Mesh* mesh = generator.GetMesh();
    Material* material = ClipMaterial(g_TextMaterial, "Internal-GUITextureClipText.shader");
    if (mesh == nullptr || material == nullptr)
        return;
    static const FastPropertyName colorName("_Color");
    static const FastPropertyName mainTextureName("_MainTex");
    // One material serves all text draws, so its colour and font texture are set again for each
    // style.
    material->SetColor(colorName, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    if (Font* font = style.GetStyleFont())
    {
        if (Texture2D* fontTexture = font->GetTexture2D())
            material->SetTexture(mainTextureName, fontTexture);
    }
    BindClipTexture();

    GfxDevice& device = GetGfxDevice();
    float savedView[16], savedWorld[16];
    // Copied out, not kept as pointers, because the device may return its own storage, which
    // SetViewMatrix would overwrite. Every return above happens before the matrices change, so
    // none of them has to restore anything.
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    const Vector2f offset = generator.GetTextOffset(position);
    // The mesh is placed by the view matrix alone: with an offset of (10, 20), a world-space
    // vertex at (3, 4) lands at (13, 24).
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device.SetViewMatrix(view.m_Data);

    GlobalShaderState& global = GetGlobalShaderState();
    const Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const int passCount = material->GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
    {
        // A pass for which SetPass gives no channels is skipped, and the remaining passes still
        // draw.
        if (const BindingSlotSet* channels = material->SetPass(pass, global, subShader))
            DrawWholeMesh(*channels, *mesh);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
