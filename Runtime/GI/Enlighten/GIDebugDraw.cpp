/*
 * Draws debug overlays straight to the current graphics device: a framed GI texture with an
 * optional wireframe of a mesh's lightmap UVs, and a wire box. Materials and property names are
 * created on first use and shared by later calls. DrawDebugTexture sizes the overlay, draws the
 * frame, draws the texture inside it, and only if both succeeded lays the UVs over the same
 * viewport. Each drawing step sets its material values before SetPass and draws with the channels
 * SetPass returns. Device state that is changed for a view is put back before the function ends.
 */
#include "Runtime/GI/Enlighten/GIDebugDraw.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kDebugMaterialHideFlags = 61;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Maps the unit square over the viewport, y running down.
constexpr float kOverlayProjection[16] = {2, 0, 0, 0, 0, -2, 0, 0, 0, 0, -1, 0, -1, 1, -0.0f, 1};

// The values index both the shader names and the cached materials, so a new entry needs its shader
// name at the same position, ahead of the count.
enum DebugMaterial
{
    kFrameMaterial,
    kTextureMaterial,
    kLayoutMaterial,
    kDebugMaterialCount,
};
const char* const kDebugShaderNames[kDebugMaterialCount] = {"Unlit/Color", "Hidden/GIDebug/TextureUV",
                                                            "Hidden/GIDebug/UV1sAsPositions"};

// Made on first use and kept; made again once destroyed with the objects.
Material* GetDebugMaterial(DebugMaterial which)
{
    static PPtr<Material> s_Materials[kDebugMaterialCount];
    if (Material* kept = s_Materials[which].Dereference())
        return kept;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper ? mapper->FindShader(kDebugShaderNames[which]) : nullptr;
    // A failed lookup is not remembered: the next call searches again, so a shader that turns up
    // later is still used.
    if (!shader)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kDebugMaterialHideFlags);
    s_Materials[which] = material;
    return material;
}

struct DebugProperties
{
    FastPropertyName color{"_Color"};
    FastPropertyName mainTex{"_MainTex"};
    FastPropertyName staticUV1{"_StaticUV1"};
    FastPropertyName decodeHDR{"_Decode_HDR"};
    FastPropertyName convertToLinear{"_ConvertToLinearSpace"};
    FastPropertyName lightmapST{"orvex_LightmapST"};
    FastPropertyName dynamicLightmapST{"orvex_DynamicLightmapST"};
};
const DebugProperties& Properties()
{
    // Built at the first call instead of during static initialisation, so the names are not looked
    // up before the program is running.
    static const DebugProperties s_Properties;
    return s_Properties;
}

ColorRGBAf ColourOf(const float rgba[4])
{
    return ColorRGBAf(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Writes directly into the device's array of built-in vectors, so the name must be one whose
// BuiltinIndex is a slot of that array. The value has to be in place before the draw that uses it.
void SetBuiltinVector(GfxDevice& device, FastPropertyName name, const Vector4f& value)
{
    float* target = device.GetBuiltinParamValues().vectors[name.BuiltinIndex()];
    target[0] = value.x;
    target[1] = value.y;
    target[2] = value.z;
    target[3] = value.w;
}

void SetViewport(GfxDevice& device, int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    device.SetViewport(rect);
}

bool DrawQuad(GfxDevice& device, Material& material)
{
    // Null channels mean the pass could not be set; nothing is drawn then, and the false result
    // later keeps the UV layout from being drawn.
    const BindingSlotSet* channels = material.SetPass(0, GetGlobalShaderState(), 0);
    if (!channels)
        return false;
    DrawTexturedQuad(device, channels, false, 1.0f, 1.0f);
    return true;
}

// The first component of _Decode_HDR for a textype: 97 for 2, 5 for 3 and 5, and -1 for the rest.
float DecodeRange(int textype)
{
    if (textype == 2)
        return 97.0f;
    if (textype == 3 || textype == 5)
        return 5.0f;
    return -1.0f;
}

// Fits the texture into a fraction of the target, less a margin, and truncates to whole pixels.
// With fraction 0.5, a 1000 x 600 target and a 200 x 100 texture, the room is 495 x 295; the
// height becomes min(295, 247) = 247 and the width 247 * 200 / 100 = 494. Both texture dimensions
// are divisors here and must not be 0.
void OverlaySize(const Texture2D& texture, float fraction, const GfxDevice& device, int& width, int& height)
{
    const int textureWidth = texture.GetDataWidth();
    const int textureHeight = texture.GetDataHeight();
    if (fraction <= 0.0f)
    {
        width = textureWidth;
        height = textureHeight;
        return;
    }
    const int roomX = static_cast<int>(fraction * (device.GetCurrentTargetWidth() - 9.5f));
    const int roomY = static_cast<int>(fraction * (device.GetCurrentTargetHeight() - 9.5f));
    const float aspect = static_cast<float>(textureHeight) / static_cast<float>(textureWidth);
    height = std::min(roomY, static_cast<int>(aspect * roomX));
    width = height * textureWidth / textureHeight;
}

// The renderer's lightmap UVs as positions over the texture just drawn.
void DrawUVLayout(GfxDevice& device, MeshRenderer& renderer, int uvMode, const EnlightenSceneMapping& mapping)
{
    Material* layout = GetDebugMaterial(kLayoutMaterial);
    Mesh* mesh = renderer.GetMesh();
    if (uvMode == -1 || !layout || !mesh)
        return;
    // Scale 1 and offset 0, which stays in force when uvMode is 1 but the mapping does not know
    // the renderer.
    Vector4f st(1, 1, 0, 0);
    if (uvMode == 1)
    {
        if (const EnlightenRendererInformation* info = mapping.FindRenderer(renderer.GetInstanceID()))
            st = EnlightenSceneMapping::GetDynamicLightmapST(*info);
    }
    else
        st = renderer.GetLightmapST();
    const DebugProperties& names = Properties();
    layout->SetColor(names.color, ColourOf(kGIDebugLayoutColour));
    layout->SetFloat(names.staticUV1, uvMode == 0 ? 1.0f : 0.0f);
    // The same transform goes into both slots, so the result does not depend on which of the two
    // the shader reads.
    SetBuiltinVector(device, names.lightmapST, st);
    SetBuiltinVector(device, names.dynamicLightmapST, st);
    const BindingSlotSet* channels = layout->SetPass(0, GetGlobalShaderState(), 0);
    if (!channels)
        return;
    // Switched on only after the last early return, so wireframe cannot stay on for whatever is
    // drawn next.
    device.SetWireframe(true);
    for (uint32_t subMesh = 0; subMesh < mesh->GetSubMeshCount(); ++subMesh)
        DrawMeshSubmesh(*channels, *mesh, static_cast<int32_t>(subMesh), nullptr);
    device.SetWireframe(false);
}
} // namespace

void DrawDebugTexture(Texture2D& texture, int uvMode, Renderer* renderer, int textype, float screenFraction,
                      const EnlightenSceneMapping& mapping)
{
    GfxDevice& device = GetGfxDevice();
    int savedViewport[4];
    // The viewport is copied because the calls below overwrite it, and it is put back by hand at
    // the end, while the matrices return when savedMatrices leaves scope. An early return added in
    // between would leave the viewport changed.
    std::memcpy(savedViewport, device.GetViewport(), sizeof(savedViewport));
    DeviceMVPMatricesState savedMatrices(device);

    int width = 0;
    int height = 0;
    OverlaySize(texture, screenFraction, device, width, height);
    // With this projection and identity view and world, (0, 0) lands on the viewport's top left
    // and (1, 1) on its bottom right. The quads therefore fill the viewport, and position and size
    // are set through SetViewport alone.
    device.SetProjectionMatrix(kOverlayProjection);
    device.SetViewMatrix(kIdentity);
    device.SetWorldMatrix(kIdentity);

    const DebugProperties& names = Properties();
    bool drewBoth = false;
    if (Material* frame = GetDebugMaterial(kFrameMaterial))
    {
        frame->SetColor(names.color, ColourOf(screenFraction > 0.0f ? kGIDebugScaledFrameColour
                                                                    : kGIDebugActualSizeFrameColour));
        // One pixel larger on each side than the texture's viewport at 5, 5. A 494 x 247 texture
        // gets a 496 x 249 frame, and the texture drawn afterwards covers all but the border.
        SetViewport(device, 4, 4, width + 2, height + 2);
        drewBoth = DrawQuad(device, *frame);
    }
    if (Material* shown = GetDebugMaterial(kTextureMaterial))
    {
        shown->SetTexture(names.mainTex, &texture);
        shown->SetFloat(names.staticUV1, textype == 5 || textype == 6 ? 1.0f : 0.0f);
        shown->SetColor(names.decodeHDR, ColorRGBAf(DecodeRange(textype), 1.0f, 0.0f, 0.0f));
        const bool toGamma = (textype == 2 || textype == 3) && GetActiveColorSpace() == kGammaColorSpace;
        shown->SetFloat(names.convertToLinear, toGamma ? 1.0f : 0.0f);
        SetBuiltinVector(device, names.lightmapST, Vector4f(1, 1, 0, 0));
        SetBuiltinVector(device, names.dynamicLightmapST, Vector4f(1, 1, 0, 0));
        SetViewport(device, 5, 5, width, height);
        // DrawQuad stands on the left of && on purpose: the texture is drawn even when the frame
        // was not, and only the combined result is false.
        drewBoth = DrawQuad(device, *shown) && drewBoth;
    }
    else
        drewBoth = false;
    // The viewport is still the texture's rectangle, which is what makes the UVs line up with the
    // texels. The class test must come before the cast to MeshRenderer.
    if (screenFraction > 0.0f && drewBoth && renderer && renderer->IsDerivedFrom(ClassID::MeshRenderer))
        DrawUVLayout(device, static_cast<MeshRenderer&>(*renderer), uvMode, mapping);

    device.SetViewport(savedViewport);
}

void DrawBoundsBox(const Vector3f& centre, const Vector3f& extents)
{
    Material* material = GetDebugMaterial(kFrameMaterial);
    if (!material)
        return;
    GfxDevice& device = GetGfxDevice();
    float savedWorld[16];
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    // The corners are already in world space, so an object's matrix left on the device would move
    // the box. View and projection are used as they are.
    device.SetWorldMatrix(kIdentity);
    material->SetColor(Properties().color, ColourOf(kGIDebugLayoutColour));
    if (const BindingSlotSet* channels = material->SetPass(0, GetGlobalShaderState(), 0))
    {
        // Extents are half sizes: (1, 2, 3) grows to (1.01, 2.02, 3.03) on either side of the
        // centre.
        const Vector3f grown = extents * 1.01f;
        const Vector3f low = centre - grown;
        const Vector3f high = centre + grown;
        // Corner i takes x from bit 0, y from bit 1, z from bit 2; an edge
        // joins two corners one bit apart.
        auto corner = [&](int i)
        { return Vector3f(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z); };
        device.ImmediateBegin(kPrimitiveLines, channels);
        // Of the 8 * 3 corner and bit pairs, the test keeps the 12 whose bit is clear, so each
        // edge is drawn once. Corner 0 joins 1, 2 and 4; corner 7 starts none.
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1)
                if ((i & bit) == 0)
                {
                    const Vector3f a = corner(i);
                    const Vector3f b = corner(i | bit);
                    device.ImmediateVertex(a.x, a.y, a.z);
                    device.ImmediateVertex(b.x, b.y, b.z);
                }
        device.ImmediateEnd();
    }
    // Outside the if, so the matrix comes back even when the pass could not be set.
    device.SetWorldMatrix(savedWorld);
}
