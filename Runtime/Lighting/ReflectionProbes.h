#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Lighting/ProbeBlend.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Utilities/Hash128.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>

class Camera;
class RenderTexture;
class Transform;

enum ReflectionProbeType : int32_t
{
    kReflectionProbeCube = 0,
    kReflectionProbePlanar = 1,
};

enum ReflectionProbeMode : int32_t
{
    kReflectionProbeBaked = 0,
    kReflectionProbeRealtime = 1,
    kReflectionProbeCustom = 2,
};

enum ReflectionProbeTimeSlicing : int32_t
{
    kProbeAllFacesAtOnce = 0,
    kProbeIndividualFaces = 1,
    kProbeNoTimeSlicing = 2,
};

enum ProbeRequestType : int32_t
{
    kProbeRenderFaces = 0,
    kProbeFilter = 1,
    kProbeFinish = 2,
    kProbeFullRender = 3,
};

constexpr uint32_t kAllCubeFaces = 63;

// Pooled capture targets of one format and size, kept until the manager goes:
// the faces are rendered into the capture texture, whose mips are blurred with
// the convolution texture as scratch.
struct ProbeCaptureSlot
{
    Hash128 key;
    bool free = false;
    PPtr<RenderTexture> capture;
    PPtr<RenderTexture> convolution;
};

// What the manager reads and keeps of one reflection probe. The probe's
// owner registers it with the manager and removes it before it goes away.
struct ReflectionProbe
{
    std::string name;
    PPtr<Transform> transform; // none: the probe sits at the origin
    int32_t type = kReflectionProbeCube;
    int32_t mode = kReflectionProbeBaked;
    int32_t refreshMode = 0; // 1 renders every frame
    int32_t timeSlicingMode = kProbeAllFacesAtOnce;
    int32_t resolution = 128;
    int32_t importance = 1;
    Vector3f boxSize = Vector3f(10, 10, 10);
    Vector3f boxOffset = Vector3f(0, 0, 0);
    float intensity = 1.0f;
    bool hdr = true;
    bool boxProjection = false;
    bool occlusionCulling = true;
    // How the probe's camera sees the scene.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    uint32_t clearFlags = 1; // the sky
    ColorRGBAf backgroundColor = ColorRGBAf(0.192157f, 0.301961f, 0.47451f, 0.0f);
    int32_t bakedTexture = 0; // instance ids
    int32_t customTexture = 0;
    // A render texture the manager creates on the first completed realtime
    // render; it stays with the probe, whose owner destroys it.
    int32_t realtimeTexture = 0;

    // The manager's state of the probe.
    bool realtimeTextureValid = false;
    bool scheduled = false;
    int32_t lastRenderFrame = 0;
    int32_t renderID = 0;
    int32_t dataIndex = -1;
    bool immediateRequest = false;
    ProbeCaptureSlot* captureSlot = nullptr;
};

struct ProbeRenderRequest
{
    ReflectionProbe* probe;
    uint32_t faceMask;
    int32_t type;
};

struct CubeProbeData
{
    int32_t textureID;
    TextureDecodeValues hdrDecode;
    Vector3f position;
    float boxProjection;
    int32_t importance;
};

struct PlanarProbeData
{
    Vector3f tangent;
    Vector3f bitangent;
    int32_t textureID;
    TextureDecodeValues hdrDecode;
};

struct ProbeBox
{
    Vector3f center;
    Vector3f extents;
};

struct ProbePlane
{
    Vector3f position;
    Vector3f normal;
};

// What the manager reads of the frame: the frame count and the current
// quality level's switch for realtime probes. The player installs the source.
struct ReflectionProbeFrame
{
    int32_t frameCount = 0;
    bool realtimeProbesEnabled = false;
};
using ReflectionProbeFrameSource = ReflectionProbeFrame (*)();
void SetReflectionProbeFrameSource(ReflectionProbeFrameSource source);

// The registered reflection probes: their per-probe records for the render
// loops and the renderer blends, the default reflection, and the realtime
// renders spread over frames (one time-sliced step per frame for all probes).
class ReflectionProbes
{
public:
    ReflectionProbes();
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

    void AddProbe(ReflectionProbe& probe);
    // Drops the probe's queued requests and frees its capture slot, so nothing
    // queued still points at it.
    void RemoveProbe(ReflectionProbe& probe);

    // Once a frame: every-frame probes are scheduled, the records rebuilt and
    // the requests run.
    void Update();
    void SetDefaultReflection(int32_t textureInstanceID, float intensity);
    int32_t GetDefaultReflectionTextureID() const;
    TextureDecodeValues GetDefaultHDRDecode() const;
    const ProbeBlend& GetDefaultBlend() const { return m_DefaultBlend; }
    // The camera probe captures render with: a disabled camera on a hidden
    // game object "Reflection Probes Camera", made on first use (and again
    // when it was destroyed); null when the camera class is not registered.
    Camera* GetProbeCamera();

    // The frame count when the render was scheduled.
    int32_t ScheduleProbeRender(ReflectionProbe& probe, int32_t timeSlicing, bool force);
    void RebuildProbeData();
    void ProcessRequests();

    const dynamic_array<ReflectionProbe*>& GetProbes() const { return m_Probes; }
    const dynamic_array<ProbeBox>& GetCubeProbeBoxes() const { return m_CubeBoxes; }
    const dynamic_array<CubeProbeData>& GetCubeProbeData() const { return m_CubeData; }
    const dynamic_array<ProbePlane>& GetPlanarProbePlanes() const { return m_PlanarPlanes; }
    const dynamic_array<PlanarProbeData>& GetPlanarProbeData() const { return m_PlanarData; }
    size_t GetImmediateRequestCount() const { return m_ImmediateRequests.size(); }
    const dynamic_array<ProbeRenderRequest>& GetTimeSlicedRequests() const { return m_TimeSlicedRequests; }
    const dynamic_array<ProbeCaptureSlot*>& GetCaptureSlots() const { return m_CaptureSlots; }

private:
    bool IsRegistered(const ReflectionProbe& probe) const;
    void ScheduleEveryFrameProbes();
    void ExecuteRequest(const ProbeRenderRequest& request);
    void RenderFaces(ReflectionProbe& probe, uint32_t faceMask);
    void CompleteRender(ReflectionProbe& probe);
    void FillProbeRecords(ReflectionProbe& probe);
    void SetAllProbeDataBlack();
    ProbeCaptureSlot& AcquireCaptureSlot(ReflectionProbe& probe);
    static void ReleaseCaptureSlot(ReflectionProbe& probe);

    int32_t m_DefaultReflection = 0;
    float m_DefaultIntensity = 1.0f;
    PPtr<Camera> m_ProbeCamera;
    dynamic_array<ReflectionProbe*> m_Probes;
    dynamic_array<ProbeCaptureSlot*> m_CaptureSlots;
    dynamic_array<ProbeRenderRequest> m_ImmediateRequests;
    dynamic_array<ProbeRenderRequest> m_TimeSlicedRequests; // first in, first out
    dynamic_array<ProbeBox> m_CubeBoxes;
    dynamic_array<CubeProbeData> m_CubeData;
    dynamic_array<ProbePlane> m_PlanarPlanes;
    dynamic_array<PlanarProbeData> m_PlanarData;
    ProbeBlend m_DefaultBlend;
};

void CreateReflectionProbes();
void DestroyReflectionProbes();
ReflectionProbes& GetReflectionProbes();
ReflectionProbes* GetReflectionProbesPtr();
Camera* GetReflectionProbesCamera();

// The instance id of the texture a probe shows (0 for none).
int32_t GetProbeTexture(const ReflectionProbe& probe);
TextureDecodeValues GetProbeHDRDecode(const ReflectionProbe& probe);
ProbeBox GetProbeBox(const ReflectionProbe& probe);
