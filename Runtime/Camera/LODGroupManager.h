#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int kMaximumLODLevels = 8;

// The fade setting words of a LOD besides a positive cross-fade width.
enum LODFadeSetting : uint32_t
{
    kLODFadePercentage = 0x80000000u,   // -0.0: fade across the LOD's whole range
    kLODFadeAnimated = 0x80000001u,     // animated cross-fade towards coarser LODs
    kLODFadeAnimatedBoth = 0x80000003u, // animated cross-fade both ways
};

// One level-of-detail group as the selection reads it (24 words).
struct LODGroupRecord
{
    Vector3f referencePoint = Vector3f(0, 0, 0); // world space
    float lod0Start = 0.0f;                      // measure where LOD 0 begins (percentage fade)
    float cullMeasure = 0.0f;                    // beyond it the group is culled
    int32_t lodCount = 0;                        // at most kMaximumLODLevels
    float thresholds[kMaximumLODLevels] = {};    // LOD i while the measure is below thresholds[i]
    // Per LOD: a positive width of its cross-fade band, or a LODFadeSetting's bits.
    uint32_t fadeSettings[kMaximumLODLevels] = {};
    uint32_t unused = 0;
    uint32_t forcedMask = 0; // 0: not forced
};
static_assert(sizeof(LODGroupRecord) == 96);

// The bits of a positive cross-fade width for LODGroupRecord::fadeSettings.
uint32_t MakeLODFadeWidth(float width);

// What the selection reads of a camera.
struct LODCameraParameters
{
    bool orthographic = false;
    Vector3f position = Vector3f(0, 0, 0);
    float fieldOfView = 60.0f; // degrees
    float orthographicSize = 5.0f;
};

// One camera's selection: per group a mask of its visible LODs (bit i = LOD
// i; the bit at the LOD count marks an animated fade's culled state, which
// for eight LODs is bit 8: masks are 16 bits wide) and the fade value. Group 0 stands for "no group": mask 0, fade 0. The arrays stay
// valid until the manager's next change.
struct LODSelection
{
    const uint16_t* masks = nullptr;
    const float* fades = nullptr;
    size_t groupCount = 0;
};

// The level-of-detail groups and, per culling camera, which of their LODs
// are visible and with which fade.
class LODGroupManager
{
public:
    LODGroupManager();
    ~LODGroupManager();
    LODGroupManager(const LODGroupManager&) = delete;
    LODGroupManager& operator=(const LODGroupManager&) = delete;

    // The managers a camera culls with: this one (no outside provider exists).
    void GetManagers(std::vector<LODGroupManager*>& list);

    // Appends a group (its index, from 1) and grows every camera's arrays.
    uint32_t AddGroup(const LODGroupRecord& record);
    LODGroupRecord& GetGroup(uint32_t index) { return m_Groups[index]; }
    size_t GetGroupCount() const { return m_Groups.size(); }

    // Finds or creates the camera's record; reselects when more than 1 ms
    // passed (`now`: the time manager's time) since its last selection.
    LODSelection ComputeForCamera(const LODCameraParameters& camera, int32_t cameraID, double now,
                                  float deltaTime);
    // Drops the records of cameras that did not select within the fade duration.
    void DropStaleCameras(double now);
    void RemoveCamera(int32_t cameraID);
    size_t GetCameraCount() const { return m_Cameras.size(); }

    // The fade a renderer's shaders receive: group, the renderer's LOD mask,
    // a camera's selection.
    static float GetFade(uint32_t group, uint32_t rendererMask, const LODSelection& selection);

    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    uint32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(uint32_t level) { m_MaximumLODLevel = level; }
    float GetFadeDuration() const { return m_FadeDuration; }
    void SetFadeDuration(float seconds) { m_FadeDuration = seconds; }

private:
    struct CameraRecord
    {
        int32_t cameraID;
        double lastSelection;
        std::vector<uint16_t> masks;
        std::vector<float> fades;
    };
    void Select(CameraRecord& record, const LODCameraParameters& camera, float deltaTime) const;

    std::vector<LODGroupRecord> m_Groups;
    float m_LODBias = 1.0f;
    uint32_t m_MaximumLODLevel = 0;
    float m_FadeDuration = 0.5f;
    std::vector<std::unique_ptr<CameraRecord>> m_Cameras;
};

// The runtime's manager, made and destroyed with the render manager.
void CreateLODGroupManager();
void DestroyLODGroupManager();
LODGroupManager& GetLODGroupManager();
LODGroupManager* GetLODGroupManagerPtr();
