/*
 * Draws the sky around the camera, either as a cube with one material pass per face or as a sphere
 * drawn once per suitable pass. DrawSkybox sets the matrices and the sky's lighting first, then
 * picks the shape from the pass count. The vertex buffers are built on first use, kept in one
 * global and shared by later draws until ReleaseSkyboxBuffers drops them. The face and sphere
 * functions set neither matrices nor lighting, so a direct caller has to do that beforehand.
 */
#include "Runtime/Lighting/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/ReflectionProbeCapture.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
constexpr int kCubeFaceCount = 6;
constexpr int kVerticesPerFace = 6;
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatUNorm8 = 2;
// Light modes a sphere sky draws with: always, vertex-lit and forward base.
constexpr int kLightModeAlways = 0;
constexpr int kLightModeVertex = 1;
constexpr int kLightModeForwardBase = 4;

struct CubeVertex
{
    float position[3];
    uint8_t color[4];
    float uv[2];
};
// SkyLayout states byte offsets as plain numbers, so padding or a reordered field would make the
// device read wrong data. The size also serves as the stride.
static_assert(sizeof(CubeVertex) == 24);

struct SphereVertex
{
    float position[3];
    uint8_t color[4];
    float uv[3];
};
static_assert(sizeof(SphereVertex) == 28);

struct SkyboxBuffers
{
    GfxBuffer* cube = nullptr;
    GfxBuffer* sphere = nullptr;
    int sphereVertexCount = 0;
};
// A null pointer means not built yet, or that the last attempt failed; either way the next draw
// tries again.
SkyboxBuffers g_Buffers;

// Two triangles per face, with the first and third corner repeated. The row order is +z, -z, +x,
// -x, +y, -y, and the row number is also the material pass that draws the face, so rows cannot be
// reordered alone.
constexpr float kFaceCorners[kCubeFaceCount][kVerticesPerFace][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},
    {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, 1, 1}, {1, -1, -1}, {1, -1, 1}},
    {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},
    {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1}},
};
// Follows the corner order of the rows above, repeats included.
constexpr float kFaceUVs[kVerticesPerFace][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};

// Both vertex types share these offsets: 12 bytes of position, then 4 of colour, then texture
// coordinates at 16. Only the number of coordinates differs, 2 for the cube and 3 for the sphere.
VertexChannelLayout SkyLayout(int uvDimension)
{
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kFormatFloat, 3};
    layout.channels[kShaderChannelColor] = ChannelInfo{0, 12, kFormatUNorm8, 4};
    layout.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 16, kFormatFloat, static_cast<uint8_t>(uvDimension)};
    return layout;
}

GfxBuffer* CubeBuffer(GfxDevice& device)
{
    if (g_Buffers.cube != nullptr)
        return g_Buffers.cube;
    CubeVertex vertices[kCubeFaceCount * kVerticesPerFace];
    for (int face = 0; face < kCubeFaceCount; ++face)
        for (int i = 0; i < kVerticesPerFace; ++i)
        {
            CubeVertex& v = vertices[face * kVerticesPerFace + i];
            std::memcpy(v.position, kFaceCorners[face][i], sizeof(v.position));
            // White at full alpha, so a shader that multiplies by vertex colour leaves the sky
            // unchanged.
            std::memset(v.color, 0xFF, sizeof(v.color));
            std::memcpy(v.uv, kFaceUVs[i], sizeof(v.uv));
        }
    g_Buffers.cube = device.CreateVertexBuffer();
    if (g_Buffers.cube != nullptr)
        device.UpdateBuffer(g_Buffers.cube, 0, 0, sizeof(vertices), vertices, 0);
    return g_Buffers.cube;
}

GfxBuffer* SphereBuffer(GfxDevice& device)
{
    if (g_Buffers.sphere != nullptr)
        return g_Buffers.sphere;
    // The call without a target returns the number of vertices; the second call fills an array of
    // that size.
    std::vector<Vector3f> positions(static_cast<size_t>(BuildSkyboxSphere(nullptr, 0)));
    BuildSkyboxSphere(positions.data(), static_cast<int>(positions.size()));
    std::vector<SphereVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const float p[3] = {positions[i].x, positions[i].y, positions[i].z};
        std::memcpy(vertices[i].position, p, sizeof(p));
        std::memset(vertices[i].color, 0xFF, sizeof(vertices[i].color));
        // The position doubles as a three-part texture coordinate, giving the direction from the
        // sphere's centre.
        std::memcpy(vertices[i].uv, p, sizeof(p));
    }
    g_Buffers.sphere = device.CreateVertexBuffer();
    if (g_Buffers.sphere == nullptr)
        return nullptr;
    device.UpdateBuffer(g_Buffers.sphere, 0, 0, vertices.size() * sizeof(SphereVertex), vertices.data(), 0);
    // Stored beside the buffer because the vertices are gone after this call, while later draws
    // still need the count.
    g_Buffers.sphereVertexCount = static_cast<int>(vertices.size());
    return g_Buffers.sphere;
}

void DrawTriangles(GfxDevice& device, GfxBuffer* buffer, int stride, int uvDimension, int firstVertex,
                   int vertexCount, const BindingSlotSet& channels)
{
    const VertexStreamSource stream{buffer, stride};
    const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, 0, firstVertex, vertexCount, 0};
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, device.GetVertexDeclaration(SkyLayout(uvDimension)),
                       channels);
}

// Applies the pass from the shader's active sub-shader and returns its channel bindings. The
// callers treat null as a pass that cannot be drawn and skip it.
const BindingSlotSet* ApplyPass(Material& material, int pass)
{
    Shader* shader = material.GetShader();
    return material.SetPass(pass, GetGlobalShaderState(), shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
}

void SetBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    float* target = device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
    target[0] = value.x;
    target[1] = value.y;
    target[2] = value.z;
    target[3] = value.w;
}

// In linear space the stored linear colour is used as it is. Otherwise the intensity is multiplied
// in here, alpha included: a red of 0.5 at intensity 2 gives 1.
Vector4f SunColor(const SharedLightData& sun)
{
    if (GetActiveColorSpace() == kLinearColorSpace)
        return Vector4f(sun.m_LinearColor.r, sun.m_LinearColor.g, sun.m_LinearColor.b, sun.m_LinearColor.a);
    const ColorRGBAf& c = sun.m_Color;
    return Vector4f(c.r * sun.m_Intensity, c.g * sun.m_Intensity, c.b * sun.m_Intensity, c.a * sun.m_Intensity);
}

// Exactly six passes means one per cube face; any other count is drawn as a sphere.
bool DrawsAsCube(Material& material)
{
    return material.GetPassCount() == kCubeFaceCount;
}
} // namespace

void SetupSkyboxLighting(GfxDevice& device)
{
    const RenderSettings* settings = GetRenderSettings();
    const Light* sun = settings != nullptr ? settings->GetSun() : nullptr;
    // The direction that an unrotated light would give below. It points against the light's
    // forward axis, and w = 0 marks it as a direction, not a position.
    Vector4f direction(0, 0, -1, 0);
    Vector4f color(0, 0, 0, 0);
    if (sun != nullptr)
    {
        const SharedLightData& data = sun->GetSharedLightData();
        direction = Vector4f(data.m_LightToWorld.MultiplyVector3(Vector3f(0, 0, -1)), 0.0f);
        // A cube probe sees the sky the sun lights, not the sun's own glow on it.
        if (GetProbeCaptureDepth() == 0)
            color = SunColor(data);
    }
    SetBuiltinVector(device, "_WorldSpaceLightPos0", direction);
    SetBuiltinVector(device, "_LightColor0", color);
    // No vertex lights and zero ambient terms, so the sky does not pick up lighting left by
    // objects drawn earlier.
    SetupVertexLitLights(device, 0, nullptr, GetGlobalShaderState().keywords);
    for (const char* name : {"orvex_SHAr", "orvex_SHAg", "orvex_SHAb", "orvex_SHBr", "orvex_SHBg", "orvex_SHBb",
                             "orvex_SHC"})
        SetBuiltinVector(device, name, Vector4f(0, 0, 0, 0));
}

void DrawSkyboxFace(Material& material, int face)
{
    GfxDevice& device = GetGfxDevice();
    GfxBuffer* cube = CubeBuffer(device);
    if (cube == nullptr)
        return;
    // Face 2 uses pass 2 and the six vertices from 12 on.
    if (const BindingSlotSet* channels = ApplyPass(material, face))
        DrawTriangles(device, cube, sizeof(CubeVertex), 2, face * kVerticesPerFace, kVerticesPerFace, *channels);
}

void DrawSkyboxSphere(Material& material)
{
    GfxDevice& device = GetGfxDevice();
    GfxBuffer* sphere = SphereBuffer(device);
    Shader* shader = material.GetShader();
    Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->ParseIfNeeded() : nullptr;
    if (sphere == nullptr || runtime == nullptr || runtime->subShaders.empty())
        return;
    // Valid only after ParseIfNeeded and the check for an empty list above. The pass numbers of
    // this loop are also the ones given to ApplyPass.
    const Shaderform::SubShader& subShader = runtime->GetActiveSubShader();
    for (int pass = 0; pass < subShader.passCount; ++pass)
    {
        const int lightMode = subShader.passes[pass]->state.lightMode;
        // Passes for other light modes, such as those that add one light at a time, have no place
        // in a sky drawn once.
        if (lightMode != kLightModeAlways && lightMode != kLightModeVertex && lightMode != kLightModeForwardBase)
            continue;
        if (const BindingSlotSet* channels = ApplyPass(material, pass))
            DrawTriangles(device, sphere, sizeof(SphereVertex), 3, 0, g_Buffers.sphereVertexCount, *channels);
    }
}

void DrawSkybox(Material& material, const SkyboxView& view)
{
    GfxDevice& device = GetGfxDevice();
    DeviceMVPMatricesState saved(device);
    // The cube's corners are at 1, so a far plane of 1000 puts its faces 10000 from the camera.
    // That is well past the far plane and works only with the changed projection below.
    const float scale = view.farPlane * 10.0f;
    const float skyNear = view.nearPlane * 0.01f;
    Matrix4x4f world;
    // Centred on the camera, so the sky shows no parallax as the camera moves.
    world.SetTranslate(view.position);
    world.Scale(Vector3f(scale, scale, scale));
    Matrix4x4f projection;
    if (!view.orthographic)
        projection = view.projectionWithSkyNear;
    // The far plane moved to infinity, slightly inside, so the sky is never clipped.
    projection.Get(2, 2) = -0.999999f;
    // For a perspective view, depth after division at distance d is 0.999999 - 1.999999 * skyNear
    // / d. That is -1 at skyNear and approaches 0.999999 for far points, so it stays below the
    // limit of 1.
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * skyNear;
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
    SetupSkyboxLighting(device);
    // The matrices and lighting above have to be in place by now, because the passes are applied
    // and drawn inside these calls.
    if (DrawsAsCube(material))
    {
        for (int face = 0; face < kCubeFaceCount; ++face)
            DrawSkyboxFace(material, face);
    }
    else
        DrawSkyboxSphere(material);
}

// Collects the view from a camera and passes it on. An orthographic camera leaves
// projectionWithSkyNear unset, as the other overload reads it only for perspective views. The
// factor 0.01 must match the one used there for skyNear.
void DrawSkybox(Material& material, Camera& camera)
{
    SkyboxView view;
    view.position = camera.GetCameraToWorldMatrix().GetPosition();
    view.nearPlane = camera.GetNear();
    view.farPlane = camera.GetFar();
    view.orthographic = camera.GetOrthographic();
    if (!view.orthographic)
        view.projectionWithSkyNear = camera.GetProjectionWithNear(view.nearPlane * 0.01f);
    DrawSkybox(material, view);
}

void ReleaseSkyboxBuffers()
{
    // Without a device the buffers went with it: only forget them.
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        if (g_Buffers.cube != nullptr)
            device.DeleteBuffer(g_Buffers.cube);
        if (g_Buffers.sphere != nullptr)
            device.DeleteBuffer(g_Buffers.sphere);
    }
    // Resetting all fields makes the next draw build the buffers again and prevents a second
    // release from deleting them twice.
    g_Buffers = SkyboxBuffers();
}
