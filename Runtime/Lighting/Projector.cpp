/*
 * Redraws visible renderers with a projector's material where they touch its volume. AddToManager
 * registers the component under the number from GetRenderQueue, and the render loop later calls
 * RenderQueued. That call builds world-space matrices once, picks receivers from the cull results
 * by frustum, layer and shader, and multiplies each receiver's world matrix in before drawing.
 * CheckConsistency keeps the clip range and lens values off zero, because CalculateProjection and
 * CalculateMatrices divide by them.
 */
#include "Runtime/Lighting/Projector.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Transform/Transform.h"

#include <cmath>
#include <cstring>

namespace
{
// Opaque geometry draws at 2000: projected onto it right after it.
constexpr int32_t kGeometryQueue = 2000;
constexpr int32_t kAfterGeometryQueue = 2501;
constexpr float kMinimumClipRange = 0.01f;
constexpr float kMinimumMagnitude = 1e-8f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float AwayFromZero(float value)
{
    // The sign survives, so -1e-12 becomes -1e-8, while 0 becomes +1e-8. A NaN fails both
    // comparisons and also comes out as +1e-8.
    if (std::fabs(value) >= kMinimumMagnitude)
        return value;
    return value < 0.0f ? -kMinimumMagnitude : kMinimumMagnitude;
}

Matrix4x4f ScaleMatrix(const Vector3f& scale)
{
    Matrix4x4f m;
    m.SetScale(scale);
    return m;
}

Matrix4x4f TranslateMatrix(const Vector3f& translation)
{
    Matrix4x4f m;
    m.SetTranslate(translation);
    return m;
}

// Distances are read from the projector's z: x' = z.
Matrix4x4f DepthToX()
{
    Matrix4x4f m;
    m.Get(0, 0) = 0.0f;
    m.Get(0, 2) = 1.0f;
    return m;
}

void SetBuiltinMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    // The name must be one of the device's built-in matrices, since its index selects the slot
    // that is overwritten.
    std::memcpy(device.GetBuiltinParamValues().matrices[FastPropertyName(name).BuiltinIndex()], value.GetPtr(),
                sizeof(value.m_Data));
}

// A null material, or one without a usable shader, counts as not ignoring projectors, so that slot
// is still projected onto. Asking may parse the shader on first use.
bool IgnoresProjectors(Material* material)
{
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->ParseIfNeeded() : nullptr;
    return runtime != nullptr && runtime->ignoreProjector;
}
} // namespace

Projector::Projector(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Projector::~Projector() = default;

void Projector::InitializeClass()
{
    // Data saved under the older spellings is matched to the names Transfer uses now; dropping a
    // line would leave such fields at their defaults.
    RegisterFieldRenameConversion("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRenameConversion("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

void Projector::Reset()
{
    // m_Material isn't touched here; the other serialized fields go back to the values the header
    // gives them.
    Super::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Orthographic)
    {
        // An orthographic range may be negative or run backwards; only its length must not vanish.
        // With near 5 and far 4.995 the difference is -0.005, so far moves to 4.99 and keeps its
        // side.
        if (std::fabs(m_FarClipPlane - m_NearClipPlane) < kMinimumClipRange)
            m_FarClipPlane = m_FarClipPlane - m_NearClipPlane < 0.0f ? m_NearClipPlane - kMinimumClipRange
                                                                      : m_NearClipPlane + kMinimumClipRange;
    }
    else
    {
        // Perspective needs a positive near plane. It is fixed first because far is measured from
        // it: near 0 and far 0 become 0.01 and 0.02.
        if (m_NearClipPlane < kMinimumClipRange)
            m_NearClipPlane = kMinimumClipRange;
        if (m_FarClipPlane < m_NearClipPlane + kMinimumClipRange)
            m_FarClipPlane = m_NearClipPlane + kMinimumClipRange;
    }
    // These three end up in divisors of CalculateProjection, the field of view through the sine of
    // its half angle. Negative values pass, which mirrors the image.
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

int32_t Projector::GetRenderQueue() const
{
    const Material* material = m_Material.Dereference();
    if (material == nullptr)
        return kAfterGeometryQueue;
    const int32_t queue = material->GetRenderQueue();
    // Only an exact 2000 is moved; a material at 2450 or 3000 keeps its own place.
    return queue == kGeometryQueue ? kAfterGeometryQueue : queue;
}

void Projector::AddToManager()
{
    // Without a render manager (a tool loading a scene) there is no queue to join.
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // Removing first keeps a repeated call from leaving two entries. The queue number is the one
    // the material has at this moment.
    manager->RemoveQueuedRenderable(this);
    manager->AddQueuedRenderable(this, GetRenderQueue());
}

void Projector::RemoveFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveQueuedRenderable(this);
}

Material* Projector::GetMaterial() const
{
    return m_Material.Dereference();
}

void Projector::SetMaterial(Material* material)
{
    m_Material = material;
}

// Looks down negative z, with near landing on -1 and far on +1 after the divide by w. Callers
// whose forward is positive z must flip z first, as CalculateMatrices does.
Matrix4x4f Projector::CalculateProjection() const
{
    const float nearPlane = m_NearClipPlane;
    const float farPlane = m_FarClipPlane;
    Matrix4x4f p;
    p.SetZero();
    if (m_Orthographic)
    {
        // The size is half the height of the volume: at size 10 and aspect 2, y = 10 and x = 20
        // both map to 1.
        p.Get(0, 0) = 1.0f / (m_OrthographicSize * m_AspectRatio);
        p.Get(1, 1) = 1.0f / m_OrthographicSize;
        p.Get(2, 2) = -2.0f / (farPlane - nearPlane);
        p.Get(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
        p.Get(3, 3) = 1.0f;
        return p;
    }
    const float half = m_FieldOfView * 0.5f * kDegreesToRadians;
    // At 60 degrees the half angle is 30 and the cotangent about 1.732, so a point 1 unit off the
    // axis at depth 1.732 lies on the edge.
    const float cotangent = std::cos(half) / std::sin(half);
    p.Get(0, 0) = cotangent / m_AspectRatio;
    p.Get(1, 1) = cotangent;
    p.Get(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.Get(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z into w, so the later divide shrinks x and y with distance; the orthographic branch
    // keeps w at 1.
    p.Get(3, 2) = -1.0f;
    return p;
}

ProjectorMatrices Projector::CalculateMatrices(const Matrix4x4f& worldToProjector) const
{
    const Matrix4x4f projection = CalculateProjection();
    const Matrix4x4f flipZ = ScaleMatrix(Vector3f(1, 1, -1));
    ProjectorMatrices out;
    // Read from right to left: into projector space, halve x and y, flip z, project, then shift by
    // half. The shift acts on homogeneous coordinates and so adds 0.5 * w, which takes the edges
    // from -0.5 and 0.5 to 0 and 1 after the divide.
    out.texture = TranslateMatrix(Vector3f(0.5f, 0.5f, 0.0f)) * projection * flipZ *
                  ScaleMatrix(Vector3f(0.5f, 0.5f, 1.0f)) * worldToProjector;
    const float inverseFar = 1.0f / m_FarClipPlane;
    // x becomes z / far: a point 25 units ahead with far at 100 gives 0.25.
    out.distance = DepthToX() * ScaleMatrix(Vector3f(inverseFar, inverseFar, inverseFar)) * worldToProjector;
    const float inverseRange = 1.0f / (m_FarClipPlane - m_NearClipPlane);
    // Near must be subtracted before scaling, so x is 0 at near and 1 at far. With near 10 and far
    // 110, z = 35 gives 0.25.
    out.clip = DepthToX() * ScaleMatrix(Vector3f(inverseRange, inverseRange, inverseRange)) *
               TranslateMatrix(Vector3f(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane)) * worldToProjector;
    // Leaves out the texture halving and shift, because plane extraction needs the full -w to w
    // clip range.
    out.frustum = projection * flipZ * worldToProjector;
    return out;
}

void Projector::RenderQueued(const CullResults& results, GlobalShaderState& context)
{
    Material* material = m_Material.Dereference();
    if (material == nullptr || results.replacementShader != nullptr)
        return;
    const RenderManager* manager = GetRenderManagerPtr();
    const Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    // This tests the projector's own layer against the camera; m_IgnoreLayers further down tests
    // the receiver's layer instead.
    if (camera == nullptr || (camera->GetCullingMask() & (1u << GetGameObject().GetLayer())) == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    // Stays in scope for the whole loop, which overwrites the device's world matrix for each
    // receiver.
    DeviceMVPMatricesState saved(device);
    const Transform& transform = GetGameObject().GetTransform();
    Matrix4x4f worldToProjector;
    // Only position and rotation go in, so scaling the projector's transform doesn't change the
    // projected volume.
    worldToProjector.SetQVInverse(transform.GetPosition(), transform.GetRotation());
    const ProjectorMatrices matrices = CalculateMatrices(worldToProjector);
    Plane planes[6];
    // The matrix starts from world space, so the planes do too and can be tested against worldAABB
    // directly.
    ExtractProjectionPlanes(matrices.frustum, planes);
    const int passCount = material->GetPassCount();
    Shader* shader = material->GetShader();
    const int subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;

    for (const VisibleNode& node : results.visibleNodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || !IntersectAABBPlaneBounds(node.worldAABB, planes, 6) ||
            (m_IgnoreLayers.m_Bits & (1u << renderer->GetLayer())) != 0)
            continue;
        // A receiver that moved since the cull is drawn where it is now.
        const Matrix4x4f& world = renderer->GetWorldMatrix();
        // With the world matrix multiplied in, the shader can apply these to object-space
        // vertices. They must be written before SetPass and the draws of this receiver.
        SetBuiltinMatrix(device, "_Projector", matrices.texture * world);
        SetBuiltinMatrix(device, "_ProjectorDistance", matrices.distance * world);
        SetBuiltinMatrix(device, "_ProjectorClip", matrices.clip * world);
        device.SetWorldMatrixAndType(world.GetPtr(), renderer->GetTransformType());
        for (int pass = 0; pass < passCount; ++pass)
        {
            const BindingSlotSet* channels = material->SetPass(pass, context, subShader);
            if (channels == nullptr)
                continue;
            // The receiver's own material is only asked whether it opts out; drawing uses the
            // projector's pass. Two passes over three slots make up to six draws.
            for (int32_t slot = 0; slot < renderer->GetMaterialCount(); ++slot)
                if (!IgnoresProjectors(PPtr<Material>(renderer->GetMaterial(slot)).Dereference()))
                    renderer->Render(renderer->GetSubsetIndex(slot), *channels);
        }
    }
}

template <class TransferFunction>
void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the calls below is the layout of the binary data, so moving or inserting a
    // field changes how stored data is read.
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", kMetaSimpleEditor);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", kMetaSimpleEditor);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", kMetaSimpleEditor);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    // Pads after the one-byte bool so that the next float starts aligned.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", kMetaSimpleEditor);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

ORVEX_IMPLEMENT_SERIALIZE(Projector)
