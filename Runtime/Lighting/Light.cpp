/*
 * Keeps a light's settings and the values derived from them in one reference-counted record, and
 * keeps the active-light list and the halo and flare entries in step with it. Writes go through
 * Writable(), which swaps in a private copy while someone else still holds the record. Validate()
 * clamps the settings and ends in Precalc(), which rebuilds the colours, spot factors and
 * vertex-light values and then refreshes halo and flare; setters whose value needs no such check
 * call Precalc() directly. Precalc() reads the matrices, so after a move UpdateTransform() has to
 * run before it.
 */
#include "Runtime/Lighting/Light.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Lighting/LightImportance.h"
#include "Runtime/Lighting/LightPropertyBinding.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

namespace
{
// std::clamp keeps a NaN: stored records and scripts may hand one in, and
// every pass, cull and shadow view reading the value needs a number.
float ClampOrLowest(float value, float lowest, float highest)
{
    // The negated test sends NaN to the lowest value, because a comparison with NaN is false. With
    // limits 1 and 179, an input of 200 gives 179, while 0.5 and NaN both give 1.
    return !(value >= lowest) ? lowest : std::min(value, highest);
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Objects on layers 1 and 2 never hide a flare.
constexpr uint32_t kFlareIgnoredLayers = 6;

// 0..8, written as comparisons that NaN fails so that a NaN intensity (set
// or loaded) stores 0 rather than reaching the shader values.
float ClampIntensity(float intensity)
{
    // An intensity of 12 stores 8 and one of -1 stores 0.
    return intensity > 0.0f ? (intensity < 8.0f ? intensity : 8.0f) : 0.0f;
}

// Colour and intensity are multiplied first and the product is converted, so a channel of 0.5 at
// intensity 2 converts the value 1.0. Converting the colour alone and scaling it afterwards would
// give a different result. Alpha is scaled but not converted.
ColorRGBAf LinearColor(const SharedLightData& data)
{
    const float intensity = data.m_Intensity;
    return ColorRGBAf(GammaToLinearSpace(data.m_Color.r * intensity), GammaToLinearSpace(data.m_Color.g * intensity),
                      GammaToLinearSpace(data.m_Color.b * intensity), data.m_Color.a * intensity);
}

// The colour per-vertex lighting uploads: linear only when rendering is.
Vector4f VertexLightColor(const SharedLightData& data)
{
    const float intensity = data.m_Intensity;
    Vector4f color(data.m_Color.r * intensity, data.m_Color.g * intensity, data.m_Color.b * intensity,
                   data.m_Color.a * intensity);
    // The conversion works on the finished product, as in LinearColor(), and leaves alpha (w)
    // alone.
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        color.x = GammaToLinearSpace(color.x);
        color.y = GammaToLinearSpace(color.y);
        color.z = GammaToLinearSpace(color.z);
    }
    return color;
}

// Reads one column of the matrix: column 3 is the position and column 2 the z axis. The caller's w
// tells the two apart, 1 for a point and 0 for a direction.
Vector4f Axis(const Matrix4x4f& matrix, int column, float w)
{
    return Vector4f(matrix.m_Data[4 * column], matrix.m_Data[4 * column + 1], matrix.m_Data[4 * column + 2],
                    w);
}
} // namespace

// The message is keyed by the light's instance id, so Precalc() and the light collection in
// culling share one report per light.
void ReportUnsupportedLightType(int32_t lightInstanceID)
{
    // A light with a bad type would otherwise complain on every move and every cull.
    ReportLogMessageOnce("Unsupported light type", kLogModeError, lightInstanceID);
}

// The new record comes with one reference that belongs to the caller: the Light constructor and
// Writable() store the pointer without calling AddRef().
SharedLightData* SharedLightData::Create()
{
    // The memory is aligned renderer memory filled by placement new, so a record is given back
    // through Release(), which passes the same label, and not with delete.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemRenderer, sizeof(SharedLightData), alignof(SharedLightData));
    return new (memory) SharedLightData();
}

// Copies field by field into a fresh record, so the copy has its own reference count. A field
// added to SharedLightData needs a line here too, or it falls back to its default whenever a light
// writes to a shared record.
SharedLightData* SharedLightData::Clone() const
{
    SharedLightData* copy = Create();
    copy->m_OwnerInstanceID = m_OwnerInstanceID;
    copy->m_Color = m_Color;
    copy->m_CullingMask = m_CullingMask;
    copy->m_Type = m_Type;
    copy->m_Intensity = m_Intensity;
    copy->m_Range = m_Range;
    copy->m_SpotAngle = m_SpotAngle;
    copy->m_CookieSize = m_CookieSize;
    copy->m_CotanHalfSpotAngle = m_CotanHalfSpotAngle;
    copy->m_InvCosHalfSpotAngle = m_InvCosHalfSpotAngle;
    copy->m_RenderMode = m_RenderMode;
    copy->m_Lightmapping = m_Lightmapping;
    copy->m_HasCookie = m_HasCookie;
    copy->m_DrawHalo = m_DrawHalo;
    copy->m_ActuallyLightmapped = m_ActuallyLightmapped;
    copy->m_Flare = m_Flare;
    copy->m_Cookie = m_Cookie;
    copy->m_Shadows = m_Shadows;
    copy->m_VertexLight = m_VertexLight;
    copy->m_LinearColor = m_LinearColor;
    copy->m_CommandBuffers = m_CommandBuffers;
    copy->m_LightToWorld = m_LightToWorld;
    copy->m_WorldToLight = m_WorldToLight;
    return copy;
}

Light::Light(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Shared(SharedLightData::Create())
{
}

Light::~Light()
{
    m_ListNode.Unlink();
    // Still reads the record to clear the halo and flare entries, so the light's reference is
    // dropped after it.
    UpdateHaloAndFlare(false);
    m_Shared->Release();
}

void Light::InitializeClass()
{
    // Moves reach OnTransformChanged() through this handler; GetSupportedMessages() declares the
    // matching message.
    RegisterMessageHandler(ClassID::Light, kOnTransformChanged,
                           &ForwardMessage<Light, &Light::OnTransformChanged>, kMessageDataInt);
    // Lets data stored under the name m_IndirectIntensity load into m_BounceIntensity.
    RegisterFieldRenameConversion("Light", "m_IndirectIntensity", "m_BounceIntensity");
    InitializeLightPropertyBinding();
}

void Light::CleanupClass()
{
    CleanupLightPropertyBinding();
}

uint32_t Light::GetSupportedMessages()
{
    return Transform::kSupportsTransformChanged;
}

// Copy on write. With a count of 1 the light is the sole holder and writes in place; otherwise it
// moves to a clone and the other holders go on reading the old values. A reference obtained before
// this call may then belong to the old record, so fetch the record again afterwards.
SharedLightData& Light::Writable()
{
    if (m_Shared->GetRefCount() != 1)
    {
        // Cloned before the release: another holder may let go at any moment, and Release() could
        // then free the record that is still being copied.
        SharedLightData* copy = m_Shared->Clone();
        m_Shared->Release();
        m_Shared = copy;
    }
    return *m_Shared;
}

// The caller owns the added reference and has to Release() it. While it is held, the light's next
// setter writes to a clone, so the caller keeps the settings it saw.
SharedLightData* Light::AcquireSharedLightData() const
{
    m_Shared->AddRef();
    return m_Shared;
}

// These defaults all lie within the limits of Validate(), so refreshing the derived values with
// Precalc() is enough.
void Light::Reset()
{
    Super::Reset();
    SharedLightData& data = Writable();
    data.m_Color = ColorRGBAf(1, 1, 1, 1);
    data.m_CullingMask.m_Bits = 0xFFFFFFFFu;
    data.m_Type = kLightPoint;
    data.m_Intensity = 1.0f;
    data.m_Range = 10.0f;
    data.m_SpotAngle = 30.0f;
    data.m_CookieSize = 10.0f;
    data.m_RenderMode = 0;
    data.m_Lightmapping = 4;
    data.m_DrawHalo = false;
    data.m_Shadows = ShadowSettings{};
    m_BounceIntensity = 1.0f;
    Precalc();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    Validate();
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Clone() carries the id along, so later copies of the record still name this light.
    Writable().m_OwnerInstanceID = GetInstanceID();
    // A light loaded from disk copies its transform when it joins the list.
    if ((mode & 1) == 0 && GetEnabled() && IsActiveInHierarchy())
        UpdateTransform();
    // Follows the matrix refresh, because the vertex-light position and the halo and flare places
    // are read from the matrices.
    Precalc();
}

// The matrices may be out of date here, since OnTransformChanged() ignores moves while the light
// is not in the list. They are read again and the derived values rebuilt before the light is
// linked, so whoever walks the list finds current data.
void Light::AddToManager()
{
    Writable();
    UpdateTransform();
    Precalc();
    GetLightManager().AddLight(m_ListNode);
}

// The halo and flare go together with the list entry. The record itself stays, with its last
// matrices, until the light is added again.
void Light::RemoveFromManager()
{
    m_ListNode.Unlink();
    UpdateHaloAndFlare(false);
}

// Brings both manager entries in line with the record: an entry is added when first needed,
// updated while shown and deleted when no longer wanted. A handle means something only to the
// manager that issued it, so it is checked against that manager's serial before use.
void Light::UpdateHaloAndFlare(bool shown)
{
    const SharedLightData& data = *m_Shared;
    const RenderSettings* settings = GetRenderSettings();
    // Only a shown light has a game object to ask (the destructor passes false).
    const uint32_t layer = shown ? GetGameObject().GetLayer() : 0;
    // Shifting a 32-bit value by 32 or more is undefined, so such a layer gets an empty mask.
    // Layer 5 gives 32.
    const uint32_t layerBit = layer < 32 ? 1u << layer : 0u;
    const Vector3f position = data.m_LightToWorld.GetPosition();

    // Without a render manager there is no halo manager to keep an entry in;
    // a handle of a manager that has gone is none in the next.
    HaloManager* halos = GetHaloManagerPtr();
    if (halos == nullptr || halos->GetSerial() != m_HaloManagerSerial)
        m_HaloHandle = 0;
    if (!(shown && data.m_DrawHalo) || halos == nullptr)
    {
        // A handle that is still set belongs to the present manager, as the serial check above has
        // cleared the others.
        if (m_HaloHandle != 0 && halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    else
    {
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = halos->AddHalo();
            // Stored with the handle so that the next call can tell whether the manager it finds
            // is the one that issued it.
            m_HaloManagerSerial = halos->GetSerial();
        }
        const float strength = settings != nullptr ? settings->m_HaloStrength : 0.5f;
        const float scale = data.m_Intensity * LinearToGammaSpace(strength);
        // Each channel is scaled, cut to 0..1 and rounded to a byte: 0.5 at scale 1 is 127.5 and
        // stores 128, and products above 1 store 255.
        const auto channel = [scale](float c)
        { return static_cast<uint8_t>(std::round(std::clamp(c * scale, 0.0f, 1.0f) * 255.0f)); };
        const ColorRGBA32 color(channel(data.m_Color.r), channel(data.m_Color.g), channel(data.m_Color.b),
                                channel(data.m_Color.a));
        halos->UpdateHalo(m_HaloHandle, position, color, strength * data.m_Range, layerBit);
    }

    FlareManager* existingFlares = GetFlareManagerPtr();
    // With no manager, or a different one, the handle becomes -1. That also keeps the delete below
    // from running on a null pointer.
    if (existingFlares == nullptr || existingFlares->GetSerial() != m_FlareManagerSerial)
        m_FlareHandle = -1;
    // Besides a shown light, a flare needs a live asset: an id whose object is gone removes the
    // entry just as a cleared id does.
    if (!(shown && data.m_Flare.instanceID != 0 && FindLiveObject(data.m_Flare.instanceID) != nullptr))
    {
        if (m_FlareHandle != -1)
            existingFlares->DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    // Fetched by reference only once a flare is to be shown, since existingFlares may be null at
    // this point.
    FlareManager& flares = GetFlareManager();
    if (m_FlareHandle == -1)
    {
        m_FlareHandle = flares.AddFlare();
        m_FlareManagerSerial = flares.GetSerial();
    }
    const bool directional = data.m_Type == kLightDirectional;
    const ColorRGBAf& c = data.m_Color;
    const float intensity = data.m_Intensity;
    // A directional light passes its z axis in place of a position, and the flag after it tells
    // which of the two was given. Unlike the halo's colour, this one is not cut to 0..1.
    flares.UpdateFlare(m_FlareHandle, data.m_Flare.instanceID,
                       directional ? data.m_LightToWorld.GetAxisZ() : position, directional,
                       settings != nullptr ? settings->m_FlareStrength : 1.0f,
                       ColorRGBAf(c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity),
                       settings != nullptr ? settings->m_FlareFadeSpeed : 3.0f, layerBit, kFlareIgnoredLayers);
}

void Light::SetDrawHalo(bool drawHalo)
{
    Writable().m_DrawHalo = drawHalo;
    Precalc();
}

void Light::SetFlare(int32_t flareInstanceID)
{
    Writable().m_Flare.instanceID = flareInstanceID;
    Precalc();
}

void Light::SetCookieSize(float size)
{
    Writable().m_CookieSize = size;
    Validate();
}

void Light::SetRangeUnvalidated(float range)
{
    // NaN fails the comparison and stores 0 too. The shadow near plane, whose lower limit depends
    // on the range, is left as it is.
    Writable().m_Range = range > 0.0f ? range : 0.0f;
    Precalc();
}

// Skips Precalc(), because none of the derived colours, angles or vertex values depends on
// m_DrawHalo. The call that updates the halo also brings the flare entry up to date.
void Light::SetDrawHaloOnly(bool drawHalo)
{
    Writable().m_DrawHalo = drawHalo;
    UpdateHaloAndFlare(GetGameObjectPtr() != nullptr && IsActiveInHierarchy() && GetEnabled());
}

// Precalc() derives nothing from these three values, so it is not run. A bias outside its limits
// stays in the record until the next Validate().
void Light::SetShadowStrengthAndBiases(float strength, float bias, float normalBias)
{
    ShadowSettings& shadows = Writable().m_Shadows;
    shadows.m_Strength = strength;
    shadows.m_Bias = bias;
    shadows.m_NormalBias = normalBias;
}

void Light::OnTransformChanged(MessageData&)
{
    if (!IsAddedToManager())
        return;
    UpdateTransform();
    Precalc();
}

// Identity remains when the light has no game object or no transform. The inverse is rebuilt in
// the same call, so the two matrices match when it returns.
void Light::UpdateTransform()
{
    SharedLightData& data = Writable();
    data.m_LightToWorld.SetIdentity();
    if (GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->QueryComponent<Transform>())
            data.m_LightToWorld = transform->GetLocalToWorldMatrixNoScale();
    InvertMatrix4x4Affine(data.m_LightToWorld, data.m_WorldToLight);
}

int32_t Light::GetShadowResolution() const
{
    const int32_t resolution = m_Shared->m_Shadows.m_Resolution;
    return resolution == -1 ? GetShadowQuality().shadowResolution : resolution;
}

// The order counts: the range is settled before the near plane, whose limit depends on it, and
// Precalc() comes last so that it works from the corrected settings.
void Light::Validate()
{
    SharedLightData& data = Writable();
    // An id that finds no live object is kept and its checks are skipped; Precalc() then sets
    // m_HasCookie to false.
    if (const Object* cookie = FindLiveObject(data.m_Cookie))
    {
        const bool isCubemap = cookie->IsDerivedFrom(ClassID::Cubemap);
        // A point light needs a cubemap and the other types must not have one; a mismatch either
        // way clears the cookie.
        if ((data.m_Type == kLightPoint) != isCubemap)
            data.m_Cookie = 0;
        else if (data.m_Type == kLightSpot)
        {
            const Texture* texture = dynamic_cast<const Texture*>(cookie);
            if (texture != nullptr && texture->GetDataWidth() != texture->GetDataHeight())
            {
                ReportLogMessage("Spotlight cookies must be square (width and height must be equal)", 0, "",
                                 __LINE__, kLogModeError, GetInstanceID());
                data.m_Cookie = 0;
            }
        }
    }
    // A type of 7 becomes kLightAreaBaked, and -1 becomes kLightSpot.
    data.m_Type =
        std::clamp(data.m_Type, static_cast<int32_t>(kLightSpot), static_cast<int32_t>(kLightAreaBaked));
    const int32_t mode = data.m_Lightmapping;
    if (mode != 1 && mode != 2 && mode != 4)
        data.m_Lightmapping = 4;
    // Only the lower end is limited: negative ranges and NaN become 0.
    data.m_Range = ClampOrLowest(data.m_Range, 0.0f, std::numeric_limits<float>::infinity());
    // These limits keep the half angle between 0.5 and 89.5 degrees, where sine and cosine are
    // both above zero, as the divisions in Precalc() need.
    data.m_SpotAngle = ClampOrLowest(data.m_SpotAngle, 1.0f, 179.0f);
    data.m_CookieSize = std::max(data.m_CookieSize, 0.0f);
    data.m_Shadows.m_Bias = ClampOrLowest(data.m_Shadows.m_Bias, 0.0f, 10.0f);
    data.m_Shadows.m_NormalBias = ClampOrLowest(data.m_Shadows.m_NormalBias, 0.0f, 3.0f);
    // The lower limit shrinks for short ranges: a range of 10 or more allows 0.1, a range of 2
    // allows 0.02.
    data.m_Shadows.m_NearPlane =
        ClampOrLowest(data.m_Shadows.m_NearPlane, std::min(0.1f, 0.01f * data.m_Range), 10.0f);
    Precalc();
}

// Rebuilds the derived values together without tracking what changed, so a setter just stores its
// value and calls this. It corrects no settings; that is left to Validate().
void Light::Precalc()
{
    SharedLightData& data = Writable();
    // An id whose object is gone, or is not a texture, counts as no cookie.
    data.m_HasCookie = dynamic_cast<const Texture*>(FindLiveObject(data.m_Cookie)) != nullptr;
    data.m_LinearColor = LinearColor(data);
    const float halfAngle = data.m_SpotAngle * 0.5f * kDegreesToRadians;
    // At 30 degrees the half angle is 15, which gives a cotangent of about 3.732 and an inverse
    // cosine of about 1.035. Culling takes the first for the corners of the spot pyramid and the
    // second for the radius of the bounding sphere.
    data.m_CotanHalfSpotAngle = std::cos(halfAngle) / std::sin(halfAngle);
    data.m_InvCosHalfSpotAngle = 1.0f / std::cos(halfAngle);

    VertexLightParameters& vertex = data.m_VertexLight;
    vertex.type = data.m_Type;
    switch (data.m_Type)
    {
    case kLightSpot:
        vertex.position = Axis(data.m_LightToWorld, 3, 1.0f);
        vertex.spotDirection = Axis(data.m_LightToWorld, 2, 0.0f);
        vertex.quadraticAttenuation = LightQuadraticAttenuationFactor(data.m_Range);
        vertex.spotAngle = data.m_SpotAngle;
        break;
    case kLightDirectional:
        // The position slot holds the light's axis here, and w = 0 marks it as a direction.
        vertex.position = Axis(data.m_LightToWorld, 2, 0.0f);
        vertex.spotDirection = Vector4f(1, 0, 0, 0);
        vertex.quadraticAttenuation = 0.0f;
        // Directional and point lights have no cone and store -1 as their angle.
        vertex.spotAngle = -1.0f;
        break;
    case kLightPoint:
        vertex.position = Axis(data.m_LightToWorld, 3, 1.0f);
        vertex.spotDirection = Vector4f(1, 0, 0, 0);
        vertex.quadraticAttenuation = LightQuadraticAttenuationFactor(data.m_Range);
        vertex.spotAngle = -1.0f;
        break;
    // Position, direction, attenuation and angle keep their earlier values, as this type is not
    // drawn in real time.
    case kLightAreaBaked:
        break;
    default:
        ReportUnsupportedLightType(GetInstanceID());
        break;
    }
    vertex.color = VertexLightColor(data);
    vertex.range = data.m_Range;
    UpdateHaloAndFlare(GetGameObjectPtr() != nullptr && IsActiveInHierarchy() && GetEnabled());
}

void Light::SetColor(const ColorRGBAf& color)
{
    Writable().m_Color = color;
    Precalc();
}

void Light::SetIntensity(float intensity)
{
    Writable().m_Intensity = ClampIntensity(intensity);
    Precalc();
}

// A value outside LightType stays in the record until Validate() runs; meanwhile Precalc() ends in
// its default case and reports it.
void Light::SetType(int32_t type)
{
    Writable().m_Type = type;
    Precalc();
}

void Light::SetRange(float range)
{
    Writable().m_Range = range;
    Validate();
}

void Light::SetSpotAngle(float angle)
{
    Writable().m_SpotAngle = angle;
    Validate();
}

void Light::SetCookie(int32_t textureInstanceID)
{
    Writable().m_Cookie = textureInstanceID;
    Validate();
}

void Light::SetLightmapping(int32_t mode)
{
    Writable().m_Lightmapping = mode;
    Validate();
}

void Light::SetShadows(const ShadowSettings& shadows)
{
    Writable().m_Shadows = shadows;
    Validate();
}

void Light::SetRenderMode(int32_t mode)
{
    Writable().m_RenderMode = mode;
    Precalc();
}

void Light::SetCullingMask(uint32_t mask)
{
    Writable().m_CullingMask.m_Bits = mask;
    Precalc();
}

void Light::SetActuallyLightmapped(bool lightmapped)
{
    Writable().m_ActuallyLightmapped = lightmapped;
    Precalc();
}

// One body serves reading, writing and id remapping, so the order of the calls is also the order
// of the stored fields.
template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    // A transfer that writes into the record (reading, or remapping with
    // write-back) first makes it private: culling results may hold it.
    bool writes = TransferFunction::IsReading();
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        writes = transfer.IsWritingBack();
    SharedLightData& data = writes ? Writable() : *m_Shared;
    transfer.Transfer(data.m_Type, "m_Type");
    transfer.Transfer(data.m_Color, "m_Color");
    transfer.Transfer(data.m_Intensity, "m_Intensity");
    transfer.Transfer(data.m_Range, "m_Range");
    transfer.Transfer(data.m_SpotAngle, "m_SpotAngle");
    transfer.Transfer(data.m_CookieSize, "m_CookieSize");
    transfer.Transfer(data.m_Shadows, "m_Shadows");
    // The record holds a plain instance id; going through a PPtr<Texture> stores it as a typed
    // object reference.
    PPtr<Texture> cookie(data.m_Cookie);
    transfer.Transfer(cookie, "m_Cookie");
    data.m_Cookie = cookie.GetInstanceID();
    transfer.Transfer(data.m_DrawHalo, "m_DrawHalo");
    transfer.Transfer(data.m_ActuallyLightmapped, "m_ActuallyLightmapped");
    transfer.Align();
    transfer.Transfer(data.m_Flare, "m_Flare");
    transfer.Transfer(data.m_RenderMode, "m_RenderMode");
    transfer.Transfer(data.m_CullingMask, "m_CullingMask");
    transfer.Transfer(data.m_Lightmapping, "m_Lightmapping");
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");
    // The upgrades below run for this transfer alone; the others take the stored values as they
    // come.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Cookie sizes came with version 3; intensities were halved in version 6.
        if (transfer.IsStoredVersionAtMost(2))
            data.m_CookieSize = 2.0f * data.m_SpotAngle;
        if (transfer.IsStoredVersionAtMost(5))
        {
            // A stored 0.5 becomes 1. In linear colour space the doubled value is then converted
            // to gamma, which leaves 1 at 1.
            data.m_Intensity *= 2.0f;
            if (GetActiveColorSpace() == kLinearColorSpace)
                data.m_Intensity = LinearToGammaSpace(data.m_Intensity);
        }
    }
    // Has to follow the upgrade, because doubling can leave the range: in gamma colour space a
    // stored 6 becomes 12 and ends as 8.
    if constexpr (TransferFunction::IsReading())
        data.m_Intensity = ClampIntensity(data.m_Intensity);
}

ORVEX_IMPLEMENT_SERIALIZE(Light)
