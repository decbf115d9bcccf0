#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/QueuedRenderable.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/BitField.h"

class Material;

// What a projector hands its material for each receiver (times the
// receiver's world matrix): world to texture space, to distance over the far
// plane and to the clip range; and the volume it projects into.
struct ProjectorMatrices
{
    Matrix4x4f texture;
    Matrix4x4f distance;
    Matrix4x4f clip;
    Matrix4x4f frustum;
};

// Projects a material onto the renderers inside a frustum, like a slide
// projector (blob shadows, decals): each visible receiver is drawn once more
// with the material when the render loop reaches the projector's queue.
class Projector : public Behaviour, public QueuedRenderable
{
    ORVEX_DECLARE_CLASS(Projector, Behaviour, ClassID::Projector, false)
    ORVEX_DECLARE_SERIALIZE(Projector)
public:
    Projector(MemLabelId label, ObjectCreationMode mode);
    ~Projector() override;

    static void InitializeClass();
    void Reset() override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void RenderQueued(const CullResults& results, GlobalShaderState& context) override;

    // The material's queue, where 2000 (and no material) become 2501: after
    // the opaque receivers.
    int32_t GetRenderQueue() const;
    ProjectorMatrices CalculateMatrices(const Matrix4x4f& worldToProjector) const;
    Matrix4x4f CalculateProjection() const;

    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    float GetNearClipPlane() const { return m_NearClipPlane; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetNearClipPlane(float value) { m_NearClipPlane = value; }
    void SetFarClipPlane(float value) { m_FarClipPlane = value; }
    void SetFieldOfView(float value) { m_FieldOfView = value; }
    void SetAspectRatio(float value) { m_AspectRatio = value; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    void SetOrthographicSize(float value) { m_OrthographicSize = value; }
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetAspectRatio() const { return m_AspectRatio; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }

private:
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    BitField m_IgnoreLayers{0};
    PPtr<Material> m_Material;
};
