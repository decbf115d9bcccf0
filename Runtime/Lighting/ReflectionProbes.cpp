/*
 * Keeps the registered reflection probes, flattens them into records for rendering and runs
 * realtime captures from two request lists. Each update schedules the every-frame probes, rebuilds
 * the records, then runs the immediate list in full and one step of the time-sliced list. Either
 * way a render takes a pooled capture slot, draws faces, blurs the mips, blends the result into
 * the probe's own realtime texture and gives the slot back. Probes are held by raw pointer and
 * carry their own scheduling state, so a probe has to be removed before it is freed.
 */
#include "Runtime/Lighting/ReflectionProbes.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Lighting/ReflectionProbeCapture.h"
#include "Runtime/Lighting/ReflectionProbeTextures.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
ReflectionProbes* s_ReflectionProbes = nullptr;
ReflectionProbeFrameSource s_FrameSource = nullptr;

// Without an installed source this yields frame 0 with realtime probes disabled, so
// ProcessRequests runs nothing until one is set.
ReflectionProbeFrame CurrentFrame()
{
    return s_FrameSource != nullptr ? s_FrameSource() : ReflectionProbeFrame();
}

int32_t InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

// Records hold device texture ids while probes hold instance ids. An id that no longer resolves to
// a texture gets the fallback, so a record keeps something to bind.
TextureID DeviceTextureID(int32_t instanceID, TextureID fallback)
{
    const Texture* texture = PPtr<Texture>(instanceID).Dereference();
    return texture != nullptr ? texture->GetTextureID() : fallback;
}

// The linear flag needs both linear rendering and a texture with a non-zero stored colour space.
// With no texture the intensity is ignored and the plain decode values are returned.
TextureDecodeValues DecodeValues(int32_t textureInstanceID, float intensity)
{
    const Texture* texture = PPtr<Texture>(textureInstanceID).Dereference();
    if (texture == nullptr)
        return GetTextureDecodeValues(0, false);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace && texture->GetStoredColorSpace() != 0;
    return GetTextureDecodeValuesWithIntensity(texture->GetUsageMode(), linear, intensity);
}

// Probes with equal keys may take over each other's slots, so each probe setting that shapes the
// textures of CreateProbeRenderTexture has to be hashed here. Two HDR cube probes of resolution
// 128 share slots; one of resolution 256 needs its own.
Hash128 CaptureSlotKey(const ReflectionProbe& probe)
{
    const int32_t deviceValue = 0;
    const int32_t colorSpace = GetActiveColorSpace();
    const uint8_t hdr = probe.hdr ? 1 : 0;
    const uint8_t sRGB = colorSpace == kLinearColorSpace && !probe.hdr ? 1 : 0;
    Hash128 key;
    ComputeHash128(&deviceValue, sizeof(deviceValue), key);
    ComputeHash128(&probe.type, sizeof(probe.type), key);
    ComputeHash128(&probe.resolution, sizeof(probe.resolution), key);
    ComputeHash128(&hdr, sizeof(hdr), key);
    ComputeHash128(&colorSpace, sizeof(colorSpace), key);
    ComputeHash128(&sRGB, sizeof(sRGB), key);
    return key;
}

int32_t ReflectionBounces()
{
    const RenderSettings* settings = GetRenderSettings();
    return settings != nullptr ? settings->m_ReflectionBounces : 1;
}

bool SameRequest(const ProbeRenderRequest& a, const ProbeRenderRequest& b)
{
    return a.probe == b.probe && a.faceMask == b.faceMask && a.type == b.type;
}

// The remaining requests keep their order, which the time-sliced list depends on: a probe's faces
// must come before its filter and finish steps.
template <class Predicate>
void EraseIf(dynamic_array<ProbeRenderRequest>& requests, Predicate predicate)
{
    requests.erase(std::remove_if(requests.begin(), requests.end(), predicate), requests.end());
}
} // namespace

void SetReflectionProbeFrameSource(ReflectionProbeFrameSource source)
{
    s_FrameSource = source;
}

int32_t GetProbeTexture(const ReflectionProbe& probe)
{
    switch (probe.mode)
    {
    case kReflectionProbeBaked:
        return probe.bakedTexture;
    case kReflectionProbeRealtime:
        // A realtime probe shows the black cube until CompleteRender has filled its texture and
        // set the valid flag.
        if (probe.realtimeTexture != 0 && probe.realtimeTextureValid)
            return probe.realtimeTexture;
        return InstanceIDOf(GetBuiltinBlackCubeTexture());
    case kReflectionProbeCustom:
        return probe.customTexture;
    default:
        ReportLogMessage(FormatString("Unknown probe mode: %d", probe.mode).c_str(), 0, "", 0, kLogModeError);
        return 0;
    }
}

TextureDecodeValues GetProbeHDRDecode(const ReflectionProbe& probe)
{
    return DecodeValues(GetProbeTexture(probe), probe.intensity);
}

// The offset is added along the world axes, without the transform's rotation or scale. Negative
// sizes count as positive and are halved: a size of (10, -4, 6) gives extents (5, 2, 3).
ProbeBox GetProbeBox(const ReflectionProbe& probe)
{
    const Transform* transform = probe.transform.Dereference();
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    return {position + probe.boxOffset,
            Vector3f(std::fabs(probe.boxSize.x), std::fabs(probe.boxSize.y), std::fabs(probe.boxSize.z)) * 0.5f};
}

ReflectionProbes::ReflectionProbes()
    : m_Probes(kMemDynamicArray), m_CaptureSlots(kMemDynamicArray), m_ImmediateRequests(kMemDynamicArray),
      m_TimeSlicedRequests(kMemDynamicArray), m_CubeBoxes(kMemDynamicArray), m_CubeData(kMemDynamicArray),
      m_PlanarPlanes(kMemDynamicArray), m_PlanarData(kMemDynamicArray)
{
    // With no probes yet this only fills the default blend, so it can be read before the first
    // update.
    RebuildProbeData();
}

ReflectionProbes::~ReflectionProbes()
{
    // Probes belong to their owners and may outlive the manager, so their slot pointers are
    // cleared before the slots are deleted. Their realtime textures are left alone.
    for (ReflectionProbe* probe : m_Probes)
    {
        probe->captureSlot = nullptr;
        probe->dataIndex = -1;
    }
    for (ProbeCaptureSlot* slot : m_CaptureSlots)
    {
        DeleteSingleObject(slot->capture.Dereference());
        DeleteSingleObject(slot->convolution.Dereference());
        delete slot;
    }
}

// Compares addresses and reads nothing from the probe, because callers ask about probes that a
// render callback may have taken away.
bool ReflectionProbes::IsRegistered(const ReflectionProbe& probe) const
{
    return std::find(m_Probes.begin(), m_Probes.end(), &probe) != m_Probes.end();
}

// A second registration is ignored. The probe has no record until the next rebuild.
void ReflectionProbes::AddProbe(ReflectionProbe& probe)
{
    if (!IsRegistered(probe))
        m_Probes.push_back(&probe);
}

void ReflectionProbes::RemoveProbe(ReflectionProbe& probe)
{
    auto found = std::find(m_Probes.begin(), m_Probes.end(), &probe);
    if (found == m_Probes.end())
        return;
    m_Probes.erase(found, found + 1);
    const auto ofProbe = [&probe](const ProbeRenderRequest& request) { return request.probe == &probe; };
    EraseIf(m_ImmediateRequests, ofProbe);
    EraseIf(m_TimeSlicedRequests, ofProbe);
    ReleaseCaptureSlot(probe);
    probe.scheduled = false;
    probe.immediateRequest = false;
    probe.dataIndex = -1;
    // Later records move down, so the indices must be assigned again: after the first of three
    // cube probes goes, the other two change from 1 and 2 to 0 and 1.
    RebuildProbeData();
}

void ReflectionProbes::Update()
{
    ScheduleEveryFrameProbes();
    // Rebuilt before the requests run, as captures draw with these records. A render that
    // completes afterwards refreshes its own record through FillProbeRecords.
    RebuildProbeData();
    ProcessRequests();
}

void ReflectionProbes::SetDefaultReflection(int32_t textureInstanceID, float intensity)
{
    m_DefaultReflection = textureInstanceID;
    m_DefaultIntensity = intensity;
    RebuildProbeData();
}

Camera* ReflectionProbes::GetProbeCamera()
{
    if (Camera* camera = m_ProbeCamera.Dereference())
        return camera;
    constexpr uint32_t kHiddenAndUnsaved = 61;
    GameObject* gameObject =
        CreateGameObjectWithHideFlags("Reflection Probes Camera", true, kHiddenAndUnsaved, {"Camera"});
    Camera* camera = gameObject->QueryComponent<Camera>();
    if (camera == nullptr)
    {
        // The camera class is not registered: a game object without one is no use to keep.
        DestroyObjectWithChecks(gameObject);
        return nullptr;
    }
    camera->SetEnabled(false);
    m_ProbeCamera = camera;
    return camera;
}

// Returns an instance id, unlike the device ids kept in the records. A default texture that is
// unset or destroyed is replaced by the black cube.
int32_t ReflectionProbes::GetDefaultReflectionTextureID() const
{
    if (PPtr<Texture>(m_DefaultReflection).Dereference() != nullptr)
        return m_DefaultReflection;
    return InstanceIDOf(GetBuiltinBlackCubeTexture());
}

TextureDecodeValues ReflectionProbes::GetDefaultHDRDecode() const
{
    return DecodeValues(m_DefaultReflection, m_DefaultIntensity);
}

// Rebuilds the records in registration order. Cube and planar probes are numbered separately, so
// cube, planar, cube gives the indices 0, 0 and 1. Indices taken before a rebuild may no longer
// fit.
void ReflectionProbes::RebuildProbeData()
{
    const size_t count = m_Probes.size();
    m_CubeBoxes.clear();
    m_CubeData.clear();
    m_PlanarPlanes.clear();
    m_PlanarData.clear();
    m_CubeBoxes.reserve(count);
    m_CubeData.reserve(count);
    m_PlanarPlanes.reserve(count);
    m_PlanarData.reserve(count);

    const float infinity = std::numeric_limits<float>::infinity();
    ProbeBlendEntry entry{};
    // Infinite extents make the default reflection cover every position. Both blend entries are
    // the same, so the factor of 0 has no visible effect.
    entry.boxExtents = Vector3f(infinity, infinity, infinity);
    entry.textureID = static_cast<int32_t>(DeviceTextureID(m_DefaultReflection, GetBuiltinBlackCubeTextureID()));
    entry.hdrDecode = GetDefaultHDRDecode();
    m_DefaultBlend.entries[0] = entry;
    m_DefaultBlend.entries[1] = entry;
    m_DefaultBlend.blendFactor = 0.0f;

    for (ReflectionProbe* probe : m_Probes)
    {
        if (probe->type == kReflectionProbeCube)
        {
            probe->dataIndex = static_cast<int32_t>(m_CubeData.size());
            m_CubeBoxes.emplace_back();
            m_CubeData.emplace_back();
        }
        else if (probe->type == kReflectionProbePlanar)
        {
            probe->dataIndex = static_cast<int32_t>(m_PlanarData.size());
            m_PlanarPlanes.emplace_back();
            m_PlanarData.emplace_back();
        }
        else
        {
            // A probe of an unknown type gets no record; the index of -1 makes FillProbeRecords
            // skip it.
            probe->dataIndex = -1;
            continue;
        }
        FillProbeRecords(*probe);
    }
}

// Overwrites a record in place, for the rebuild and for a render that has just completed. The
// index is checked against the array of the probe's current type, and nothing is written when it
// lies outside.
void ReflectionProbes::FillProbeRecords(ReflectionProbe& probe)
{
    if (probe.dataIndex < 0)
        return;
    const size_t index = static_cast<size_t>(probe.dataIndex);
    const Transform* transform = probe.transform.Dereference();
    const int32_t texture = GetProbeTexture(probe);
    if (probe.type == kReflectionProbeCube && index < m_CubeData.size())
    {
        m_CubeBoxes[index] = GetProbeBox(probe);
        CubeProbeData& data = m_CubeData[index];
        data.textureID = static_cast<int32_t>(DeviceTextureID(texture, GetBuiltinBlackCubeTextureID()));
        data.hdrDecode = GetProbeHDRDecode(probe);
        data.position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
        data.boxProjection = probe.boxProjection ? 1.0f : 0.0f;
        data.importance = probe.importance;
    }
    else if (probe.type == kReflectionProbePlanar && index < m_PlanarData.size())
    {
        const Matrix4x4f matrix = transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
        const Vector3f scale = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
        m_PlanarPlanes[index] = {matrix.GetPosition(), matrix.GetAxisZ()};
        PlanarProbeData& data = m_PlanarData[index];
        // The axes come from a matrix without scale, so dividing by the scale makes the tangent
        // shorter on a larger plane: scale 4 gives length 0.25. The floor of 0.01 keeps a zero or
        // negative scale from dividing by zero or flipping the axis, and caps the length at 100.
        data.tangent = matrix.GetAxisX() / std::max(0.01f, scale.x);
        data.bitangent = matrix.GetAxisY() / std::max(0.01f, scale.y);
        data.textureID = static_cast<int32_t>(DeviceTextureID(texture, GetBuiltinBlackTextureID()));
        data.hdrDecode = GetProbeHDRDecode(probe);
    }
}

// Changes only textures and decode values; boxes, planes, positions and the default blend stay.
// RebuildProbeData brings the real values back.
void ReflectionProbes::SetAllProbeDataBlack()
{
    const TextureDecodeValues none = GetTextureDecodeValues(0, false);
    for (CubeProbeData& data : m_CubeData)
    {
        data.textureID = static_cast<int32_t>(GetBuiltinBlackCubeTextureID());
        data.hdrDecode = none;
    }
    for (PlanarProbeData& data : m_PlanarData)
    {
        data.textureID = static_cast<int32_t>(GetBuiltinBlackTextureID());
        data.hdrDecode = none;
    }
}

void ReflectionProbes::ScheduleEveryFrameProbes()
{
    for (size_t i = 0; i < m_Probes.size(); ++i)
    {
        ReflectionProbe& probe = *m_Probes[i];
        // A probe whose render is still under way is turned away by ScheduleProbeRender, so a
        // time-sliced probe starts again only after its last render has finished.
        if (probe.refreshMode == 1 && probe.mode == kReflectionProbeRealtime)
            ScheduleProbeRender(probe, probe.timeSlicingMode, false);
    }
}

int32_t ReflectionProbes::ScheduleProbeRender(ReflectionProbe& probe, int32_t timeSlicing, bool force)
{
    // An unforced call during a pending render returns that render's id and queues nothing.
    if (probe.scheduled && !force)
        return probe.renderID;
    probe.scheduled = false;
    // A forced reschedule gives the slot of the interrupted render back to the pool.
    ReleaseCaptureSlot(probe);

    if (IsRegistered(probe))
    {
        if (timeSlicing == kProbeNoTimeSlicing)
        {
            probe.immediateRequest = true;
            // Baked and custom probes only get the flag: nothing is queued and they stay
            // unscheduled, so the next call is not held back.
            if (probe.mode == kReflectionProbeRealtime)
            {
                const ProbeRenderRequest request{&probe, kAllCubeFaces, kProbeFullRender};
                const bool queued = std::any_of(m_ImmediateRequests.begin(), m_ImmediateRequests.end(),
                                                [&](const ProbeRenderRequest& r) { return SameRequest(r, request); });
                if (!queued)
                    m_ImmediateRequests.push_back(request);
                probe.scheduled = true;
            }
        }
        else
        {
            if (timeSlicing == kProbeIndividualFaces)
            {
                // The masks are 1, 2, 4, 8, 16 and 32. With filter and finish that makes eight
                // steps, against three when all faces are drawn at once.
                for (uint32_t face = 0; face < 6; ++face)
                    m_TimeSlicedRequests.push_back({&probe, 1u << face, kProbeRenderFaces});
            }
            else
            {
                m_TimeSlicedRequests.push_back({&probe, kAllCubeFaces, kProbeRenderFaces});
            }
            // Both steps read what the face steps drew into the slot, so they must be queued after
            // them.
            m_TimeSlicedRequests.push_back({&probe, kAllCubeFaces, kProbeFilter});
            m_TimeSlicedRequests.push_back({&probe, kAllCubeFaces, kProbeFinish});
            probe.scheduled = true;
        }
    }
    // The id is set even when nothing was queued. Two renders scheduled in the same frame get the
    // same id.
    probe.renderID = CurrentFrame().frameCount;
    return probe.renderID;
}

void ReflectionProbes::ProcessRequests()
{
    // Switched off, the requests wait in their lists until it comes back on.
    if (!CurrentFrame().realtimeProbesEnabled)
        return;
    // A request may schedule or remove probes: run a copy of the list.
    const dynamic_array<ProbeRenderRequest> immediate(m_ImmediateRequests);
    // Cleared before the loop, so a request added by a running render survives until the next
    // call.
    m_ImmediateRequests.clear();
    for (const ProbeRenderRequest& request : immediate)
    {
        // RemoveProbe cleans the member lists but not this copy, so each probe is looked up again.
        if (IsRegistered(*request.probe))
            ExecuteRequest(request);
    }
    if (!m_TimeSlicedRequests.empty())
    {
        // Copied and taken off the list first, since running it may change the list. The queue is
        // shared: a second probe's steps wait until those queued before them are done.
        const ProbeRenderRequest request = m_TimeSlicedRequests[0];
        m_TimeSlicedRequests.erase(m_TimeSlicedRequests.begin(), m_TimeSlicedRequests.begin() + 1);
        ExecuteRequest(request);
    }
}

void ReflectionProbes::ExecuteRequest(const ProbeRenderRequest& request)
{
    ReflectionProbe& probe = *request.probe;
    switch (request.type)
    {
    case kProbeRenderFaces:
        RenderFaces(probe, request.faceMask);
        break;
    case kProbeFilter:
        // The blur is split over two steps: level 1 here, level 2 and above in the finish step.
        ConvolveProbeCapture(probe, AcquireCaptureSlot(probe), 1, 1);
        break;
    case kProbeFinish:
        ConvolveProbeCapture(probe, AcquireCaptureSlot(probe), 2, std::numeric_limits<int32_t>::max());
        CompleteRender(probe);
        break;
    case kProbeFullRender:
        // Each bounce repeats the whole chain, so the next capture can reflect the result of the
        // previous one.
        for (int32_t bounce = 0; bounce < ReflectionBounces(); ++bounce)
        {
            RenderFaces(probe, kAllCubeFaces);
            // The capture runs the scene's render callbacks, which may take
            // the probe away (and free it): its render then ends here.
            if (!IsRegistered(probe))
                return;
            ConvolveProbeCapture(probe, AcquireCaptureSlot(probe), 1, 1);
            ConvolveProbeCapture(probe, AcquireCaptureSlot(probe), 2, std::numeric_limits<int32_t>::max());
            CompleteRender(probe);
        }
        break;
    default:
        break;
    }
}

void ReflectionProbes::RenderFaces(ReflectionProbe& probe, uint32_t faceMask)
{
    // With one bounce the probes must not see each other.
    const bool oneBounce = ReflectionBounces() == 1;
    // The bounce count was read once before the capture, so records blacked here are restored
    // below even if a callback changes the setting.
    if (oneBounce)
        SetAllProbeDataBlack();
    CaptureProbe(&probe, AcquireCaptureSlot(probe), faceMask, probe.occlusionCulling);
    if (oneBounce)
        RebuildProbeData();
}

void ReflectionProbes::CompleteRender(ReflectionProbe& probe)
{
    RenderTexture* realtime = PPtr<RenderTexture>(probe.realtimeTexture).Dereference();
    if (realtime == nullptr)
    {
        realtime = CreateProbeRenderTexture(probe);
        probe.realtimeTexture = realtime->GetInstanceID();
    }
    BlendProbeCubemaps(AcquireCaptureSlot(probe).capture.Dereference(), realtime, 1.0f);
    // Must be set before FillProbeRecords: GetProbeTexture checks it, and the record would
    // otherwise still get the black cube.
    probe.realtimeTextureValid = true;
    probe.scheduled = false;
    probe.lastRenderFrame = CurrentFrame().frameCount;
    FillProbeRecords(probe);
    probe.immediateRequest = false;
    // Released last, as the blend above reads the capture from this slot.
    ReleaseCaptureSlot(probe);
}

// The steps of one render must share a slot, since it carries the faces from one step to the next;
// a slot the probe already holds therefore comes first, then a free one with the same key, then a
// new one.
ProbeCaptureSlot& ReflectionProbes::AcquireCaptureSlot(ReflectionProbe& probe)
{
    if (probe.captureSlot != nullptr)
        return *probe.captureSlot;
    const Hash128 key = CaptureSlotKey(probe);
    for (ProbeCaptureSlot* slot : m_CaptureSlots)
    {
        if (slot->free && slot->key == key)
        {
            slot->free = false;
            probe.captureSlot = slot;
            return *slot;
        }
    }
    // Slots are allocated one by one, so pointers held by probes stay valid when the array grows.
    ProbeCaptureSlot* slot =
        new ProbeCaptureSlot{key, false, CreateProbeRenderTexture(probe), CreateProbeRenderTexture(probe)};
    m_CaptureSlots.push_back(slot);
    probe.captureSlot = slot;
    return *slot;
}

// Only marks the slot free; its textures stay for the next probe with the same key. Does nothing
// for a probe without a slot.
void ReflectionProbes::ReleaseCaptureSlot(ReflectionProbe& probe)
{
    if (probe.captureSlot != nullptr)
        probe.captureSlot->free = true;
    probe.captureSlot = nullptr;
}

void CreateReflectionProbes()
{
    if (s_ReflectionProbes == nullptr)
        s_ReflectionProbes = new ReflectionProbes();
}

void DestroyReflectionProbes()
{
    delete s_ReflectionProbes;
    s_ReflectionProbes = nullptr;
}

// Needs CreateReflectionProbes to have run. Code that may run earlier or after destruction uses
// GetReflectionProbesPtr and checks for null.
ReflectionProbes& GetReflectionProbes()
{
    return *s_ReflectionProbes;
}

ReflectionProbes* GetReflectionProbesPtr()
{
    return s_ReflectionProbes;
}

Camera* GetReflectionProbesCamera()
{
    return GetReflectionProbes().GetProbeCamera();
}
