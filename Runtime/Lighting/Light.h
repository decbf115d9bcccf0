#pragma once

#include "Runtime/Camera/RenderingCommandBufferEvents.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <cstdint>
#include <vector>

enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightAreaBaked = 3, // never drawn in real time
};

// The flare asset of a light: an instance id, stored as "PPtr<Flare>".
struct FlareReference
{
    int32_t instanceID = 0;
};

template <>
struct SerializeTraits<FlareReference>
{
    static const char* GetTypeString() { return "PPtr<Flare>"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    static void Transfer(FlareReference& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data.instanceID);
    }
};

struct ShadowSettings
{
    int32_t m_Type = 0; // 0 none, 1 hard, 2 soft
    int32_t m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;
    float m_NearPlane = 0.2f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Type);
        TRANSFER(m_Resolution);
        TRANSFER(m_Strength);
        TRANSFER(m_Bias);
        TRANSFER(m_NormalBias);
        TRANSFER(m_NearPlane);
    }
};

// The light as per-vertex lighting uses it.
struct VertexLightParameters
{
    Vector4f position = Vector4f(0, 0, 0, 1);
    Vector4f spotDirection = Vector4f(1, 0, 0, 0);
    Vector4f color = Vector4f(1, 1, 1, 1);
    float range = 10.0f;
    float quadraticAttenuation = 0.25f;
    float spotAngle = -1.0f;
    int32_t type = kLightPoint;
};

// A light's settings and what is derived from them. Per-frame light records
// hold references while queued work reads them, so a light never writes a
// shared copy: it copies first.
class SharedLightData : public ThreadSharedObject
{
public:
    static SharedLightData* Create();
    SharedLightData* Clone() const;
    void Release() const { ThreadSharedObject::Release(kMemRenderer); }

    int32_t m_OwnerInstanceID = 0;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    BitField m_CullingMask{0xFFFFFFFFu};
    int32_t m_Type = kLightPoint;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320507f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = 0;
    int32_t m_Lightmapping = 4;
    bool m_HasCookie = false;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    FlareReference m_Flare;
    int32_t m_Cookie = 0; // instance id of a Texture
    ShadowSettings m_Shadows;
    VertexLightParameters m_VertexLight;
    // Colour times intensity in linear space (in every colour space); alpha
    // is intensity times alpha.
    ColorRGBAf m_LinearColor = ColorRGBAf(1, 1, 1, 1);
    // Command buffers of the light's shadow events (LightCommandEvent).
    CommandBufferEventTable m_CommandBuffers{kLightEventCount};
    Matrix4x4f m_LightToWorld;
    Matrix4x4f m_WorldToLight;

private:
    SharedLightData() = default;
};

// The light component: its record, validation and serialized form, its
// membership in the active-light list while enabled and active, and the
// derived values the renderer reads, refreshed on every change and move.
class Light : public Behaviour
{
    ORVEX_DECLARE_CLASS(Light, Behaviour, ClassID::Light, false)
    ORVEX_DECLARE_SERIALIZE(Light)
public:
    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    uint32_t GetSupportedMessages() override;

    // The current record; a caller that keeps it beyond the call takes a
    // reference (AcquireSharedLightData).
    const SharedLightData& GetSharedLightData() const { return *m_Shared; }
    // One more reference for a per-frame record.
    SharedLightData* AcquireSharedLightData() const;

    int32_t GetType() const { return m_Shared->m_Type; }
    // No range check: validation clamps the type.
    void SetType(int32_t type);
    void SetColor(const ColorRGBAf& color);
    // Clamped to 0..8, NaN to 0; a loaded intensity is clamped the same way.
    void SetIntensity(float intensity);
    void SetRange(float range);
    void SetSpotAngle(float angle);
    void SetCookie(int32_t textureInstanceID);
    void SetLightmapping(int32_t mode);
    void SetShadows(const ShadowSettings& shadows);
    void SetRenderMode(int32_t mode);
    void SetCullingMask(uint32_t mask);
    void SetActuallyLightmapped(bool lightmapped);
    void SetDrawHalo(bool drawHalo);
    void SetFlare(int32_t flareInstanceID);
    // The writes of animated light properties: each copies the record first
    // like the setters above, but validates only what an animated value may
    // break.
    void SetCookieSize(float size);
    // Negative ranges store 0; nothing else is validated.
    void SetRangeUnvalidated(float range);
    // Refreshes the halo only.
    void SetDrawHaloOnly(bool drawHalo);
    // Stored as given: no clamping, no derived values.
    void SetShadowStrengthAndBiases(float strength, float bias, float normalBias);
    // The entries the halo and flare managers keep for the light (0 and -1: none).
    int32_t GetHaloHandle() const { return m_HaloHandle; }
    int32_t GetFlareHandle() const { return m_FlareHandle; }
    float GetBounceIntensity() const { return m_BounceIntensity; }
    // The light's shadow-map resolution setting, or the quality level's for -1.
    int32_t GetShadowResolution() const;
    const LightListNode& GetListNode() const { return m_ListNode; }

    // The valid ranges of every setting (after loading or editing).
    void Validate();
    // The derived values, from the settings and the matrices.
    void Precalc();

private:
    SharedLightData& Writable();
    // The matrices from the transform's rotation and position, without scale.
    void UpdateTransform();
    void OnTransformChanged(MessageData&);
    // The light's halo and flare entries follow its settings while `shown`
    // (enabled on an active game object) and go when it is not.
    void UpdateHaloAndFlare(bool shown);

    LightListNode m_ListNode{this};
    SharedLightData* m_Shared;
    float m_BounceIntensity = 1.0f;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
    // The managers the handles are of (their serials).
    uint32_t m_HaloManagerSerial = 0;
    uint32_t m_FlareManagerSerial = 0;
};

// "Unsupported light type", once per light (by instance id).
void ReportUnsupportedLightType(int32_t lightInstanceID);
