/*
 * Picks, for each camera and LOD group, a mask of visible LOD bits and a fade value.
 * ComputeForCamera finds or makes the camera's record, and Select refreshes it by measuring each
 * group and passing its mask and fade through SelectGroup. Those two values are also input, since
 * an animated fade continues from the previous selection, so a camera's record has to persist
 * between calls. GetFade then turns a group's selection into the fade of one renderer.
 */
#include "Runtime/Camera/LODGroupManager.h"

#include "Runtime/Math/MathUtility.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// A camera reselects only when more time than this passed since its last selection.
constexpr double kReselectInterval = 0.001;

LODGroupManager* g_LODGroupManager = nullptr;

bool IsAnimatedFade(uint32_t setting)
{
    return setting == kLODFadeAnimated || setting == kLODFadeAnimatedBoth;
}

// Steps an animated cross-fade at LOD bit `bit`; false when it does not apply.
bool RunAnimatedFade(uint32_t setting, uint32_t bit, float step, uint16_t& mask, float& fade)
{
    if (step <= 0.0f)
        return false;
    const uint32_t finer = bit >> 1;
    const uint32_t coarser = bit << 1;
    // While two bits are set, fade is the share of the finer level. At bit 4, coming from mask 2,
    // the mask becomes 6 with fade 1; with a step of 0.25, four more selections bring it to mask
    // 4.
    if (setting == kLODFadeAnimatedBoth && finer != 0)
    {
        if (mask == finer)
        {
            mask = static_cast<uint16_t>(bit | finer);
            fade = 1.0f;
            return true;
        }
        if (mask == (bit | finer))
        {
            fade -= step;
            if (fade <= 0.0f)
            {
                mask = static_cast<uint16_t>(bit);
                fade = 0.0f;
            }
            return true;
        }
    }
    // Coming from the coarser level the fade rises instead: at bit 4, mask 8 becomes 12 with fade
    // 0, and reaching 1 leaves mask 4.
    if (mask == coarser)
    {
        mask = static_cast<uint16_t>(bit | coarser);
        fade = 0.0f;
        return true;
    }
    if (mask == (bit | coarser))
    {
        fade += step;
        if (fade >= 1.0f)
        {
            mask = static_cast<uint16_t>(bit);
            fade = 0.0f;
        }
        return true;
    }
    // Other changes, such as a jump over two levels, are not animated; the caller switches at
    // once.
    return false;
}

// The culled state of a group; an animated last LOD fades out before it goes.
void SelectCulled(const LODGroupRecord& group, int32_t lodCount, float step, uint16_t& mask, float& fade)
{
    // The count is checked so that index -1 is not read.
    const uint32_t lastSetting = lodCount > 0 ? group.fadeSettings[lodCount - 1] : 0;
    if (!IsAnimatedFade(lastSetting))
    {
        mask = 0;
        fade = 0.0f;
        return;
    }
    // The bit past the last LOD stands for culled. With 3 LODs, mask 4 goes to 12 and then to 8,
    // not 0, so RunAnimatedFade finds 8 as the coarser level when the group returns and can fade
    // it in.
    const uint32_t culledBit = 1u << lodCount;
    const uint32_t lastBit = 1u << (lodCount - 1);
    if (step > 0.0f && mask == lastBit)
    {
        mask = static_cast<uint16_t>(lastBit | culledBit);
        fade = 1.0f;
        return;
    }
    if (step > 0.0f && mask == (lastBit | culledBit))
    {
        fade -= step;
        if (fade <= 0.0f)
        {
            mask = static_cast<uint16_t>(culledBit);
            fade = 0.0f;
        }
        return;
    }
    mask = static_cast<uint16_t>(culledBit);
    fade = 0.0f;
}

void SelectGroup(const LODGroupRecord& group, float measure, uint32_t maximumLevel, float step, uint16_t& mask,
                 float& fade)
{
    if (group.forcedMask != 0)
    {
        mask = static_cast<uint16_t>(group.forcedMask);
        fade = 0.0f;
        return;
    }
    const int32_t lodCount = std::clamp(group.lodCount, 0, kMaximumLODLevels);
    // The wider type keeps a very large maximumLevel from turning negative in the comparison.
    if (static_cast<int64_t>(maximumLevel) >= lodCount || measure > group.cullMeasure)
    {
        SelectCulled(group, lodCount, step, mask, fade);
        return;
    }
    for (int32_t level = static_cast<int32_t>(maximumLevel); level < lodCount; ++level)
    {
        const float threshold = group.thresholds[level];
        if (!(measure < threshold))
            continue;
        const uint32_t bit = 1u << level;
        const uint32_t setting = group.fadeSettings[level];
        // A setting is either a named mode or the bits of a width from MakeLODFadeWidth. The width
        // test comes first, so a mode's bits must not read as a positive float.
        const float width = std::bit_cast<float>(setting);
        if (width > 0.0f)
        {
            // With threshold 10 and width 2, a measure of 9.5 shows both levels with fade 0.25; at
            // 8 or less only this level shows.
            if (width > threshold - measure)
            {
                mask = static_cast<uint16_t>(bit | (bit << 1));
                fade = (threshold - measure) / width;
            }
            else
            {
                mask = static_cast<uint16_t>(bit);
                fade = 0.0f;
            }
        }
        else if (setting == kLODFadePercentage)
        {
            // Runs from 0 at the previous threshold to 1 at this one: between 5 and 10, a measure
            // of 6 gives 0.2.
            const float start = level == 0 ? group.lod0Start : group.thresholds[level - 1];
            mask = static_cast<uint16_t>(bit);
            fade = (measure - start) / (threshold - start);
        }
        else if (!(IsAnimatedFade(setting) && RunAnimatedFade(setting, bit, step, mask, fade)))
        {
            mask = static_cast<uint16_t>(bit);
            fade = 0.0f;
        }
        return;
    }
    mask = 0;
    fade = 0.0f;
}
} // namespace

uint32_t MakeLODFadeWidth(float width)
{
    return std::bit_cast<uint32_t>(width);
}

// Slot 0 is a placeholder, so AddGroup's indices start at 1, as does the loop in Select.
LODGroupManager::LODGroupManager() : m_Groups(1)
{
}

LODGroupManager::~LODGroupManager() = default;

void LODGroupManager::GetManagers(std::vector<LODGroupManager*>& list)
{
    list.push_back(this);
}

uint32_t LODGroupManager::AddGroup(const LODGroupRecord& record)
{
    m_Groups.push_back(record);
    for (const std::unique_ptr<CameraRecord>& camera : m_Cameras)
    {
        // Each camera's arrays must stay as long as m_Groups, which ComputeForCamera reports as
        // their count. Growing them can move them, so an LODSelection from before is no longer
        // valid.
        camera->masks.resize(m_Groups.size(), 0);
        camera->fades.resize(m_Groups.size(), 0.0f);
    }
    return static_cast<uint32_t>(m_Groups.size() - 1);
}

LODSelection LODGroupManager::ComputeForCamera(const LODCameraParameters& camera, int32_t cameraID, double now,
                                               float deltaTime)
{
    auto found = std::find_if(m_Cameras.begin(), m_Cameras.end(),
                              [cameraID](const std::unique_ptr<CameraRecord>& record)
                              { return record->cameraID == cameraID; });
    CameraRecord* record = found != m_Cameras.end() ? found->get() : nullptr;
    if (record == nullptr)
    {
        // Never selected: the first call selects whatever `now` is.
        record = m_Cameras
                     .emplace_back(std::make_unique<CameraRecord>(
                         CameraRecord{cameraID, -INFINITY, std::vector<uint16_t>(m_Groups.size(), 0),
                                      std::vector<float>(m_Groups.size(), 0.0f)}))
                     .get();
    }
    // Calls within the interval share one selection, so fades do not step twice for the same
    // moment.
    if (now - record->lastSelection > kReselectInterval)
    {
        record->lastSelection = now;
        Select(*record, camera, deltaTime);
    }
    return LODSelection{record->masks.data(), record->fades.data(), m_Groups.size()};
}

void LODGroupManager::Select(CameraRecord& record, const LODCameraParameters& camera, float deltaTime) const
{
    // The measure is the height of the view at the group's distance, divided by the bias: a 90
    // degree field of view at distance 10 with bias 1 gives 20. An orthographic view has one
    // height at all distances.
    const float factor = camera.orthographic
                             ? 2.0f * camera.orthographicSize / m_LODBias
                             : 2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) / m_LODBias;
    const float step = deltaTime / m_FadeDuration;
    for (size_t index = 1; index < m_Groups.size(); ++index)
    {
        const LODGroupRecord& group = m_Groups[index];
        const float measure =
            camera.orthographic ? factor : factor * Magnitude(group.referencePoint - camera.position);
        SelectGroup(group, measure, m_MaximumLODLevel, step, record.masks[index], record.fades[index]);
    }
}

void LODGroupManager::DropStaleCameras(double now)
{
    for (size_t i = 0; i < m_Cameras.size();)
    {
        if (now - m_Cameras[i]->lastSelection > m_FadeDuration)
        {
            // The last record fills the gap, and i stays put so that it is checked too.
            m_Cameras[i] = std::move(m_Cameras.back());
            m_Cameras.pop_back();
        }
        else
            ++i;
    }
}

void LODGroupManager::RemoveCamera(int32_t cameraID)
{
    for (size_t i = 0; i < m_Cameras.size(); ++i)
        if (m_Cameras[i]->cameraID == cameraID)
        {
            m_Cameras[i] = std::move(m_Cameras.back());
            m_Cameras.pop_back();
            return;
        }
}

float LODGroupManager::GetFade(uint32_t group, uint32_t rendererMask, const LODSelection& selection)
{
    // A result of 0 means no cross-fade; a renderer in both visible levels also gets it below.
    if (rendererMask == 0 || group >= selection.groupCount)
        return 0.0f;
    const uint32_t mask = selection.masks[group];
    const float fade = selection.fades[group];
    const int visible = std::popcount(mask);
    if (visible == 1)
        return -fade > 0.0f ? -fade : 0.0f;
    if (visible != 2 || (rendererMask & mask) == mask)
        return 0.0f;
    const uint32_t finer = mask & (~mask + 1); // lowest set bit
    // For mask 6 and fade 0.3, a renderer of level bit 2 gets 0.3 and one of bit 4 gets 0.7. The
    // clamps keep a running fade off 0, 0.5 and 1.
    const float value = (rendererMask & finer) != 0 ? fade : 1.0f - fade;
    return value <= 0.5f ? std::clamp(value, 0.0001f, 0.4999f) : std::clamp(value, 0.5001f, 0.9999f);
}

void CreateLODGroupManager()
{
    if (g_LODGroupManager == nullptr)
        g_LODGroupManager = new LODGroupManager();
}

void DestroyLODGroupManager()
{
    delete g_LODGroupManager;
    g_LODGroupManager = nullptr;
}

LODGroupManager& GetLODGroupManager()
{
    // Valid only between CreateLODGroupManager and DestroyLODGroupManager; outside that,
    // GetLODGroupManagerPtr returns null.
    return *g_LODGroupManager;
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return g_LODGroupManager;
}
