#include "Runtime/Meshes/TreeWindManager.h"

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/Meshes/TreeWindProperties.h"
#include "Runtime/Meshes/TreeWindRandom.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/WindZones.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kCalmLength = 1e-6f;

std::unique_ptr<TreeWindManager>& Manager()
{
    static std::unique_ptr<TreeWindManager> manager;
    return manager;
}

// A wind vector's direction and length; a vector too short to point keeps the
// wind's direction and drops its strength to 0. One without a finite length
// (a zone's strength not a number, infinite, or large enough to overflow) is
// ignored: the eased state would carry its NaNs into every later frame, so
// the tree keeps easing towards the last wind it was given.
void ApplyWind(TreeWindState& state, const Vector3f& wind)
{
    const float length = Magnitude(wind);
    if (!std::isfinite(length))
        return;
    if (length <= kCalmLength)
        state.SetDirectionAndStrength(state.GetTargetDirection(), 0.0f);
    else
        state.SetDirectionAndStrength(wind / length, length);
}

// The spherical zones that hold the tree's foot push outwards from their
// centres, aimed at the middle of the tree's height.
Vector3f SphericalWindAt(const LocalTreeWind& tree)
{
    const Vector3f treeMiddle = tree.position + Vector3f(0.0f, tree.height * 0.5f, 0.0f);
    Vector3f sum{};
    for (const WindZoneEntry& zone : GetWindZones())
    {
        if (zone.mode == 0)
            continue;
        const Vector3f centre = zone.transform->GetPosition();
        if (1.0f - SqrMagnitude(tree.position - centre) / (zone.radius * zone.radius) > 0.0f)
            sum = sum + NormalizeSafe(treeMiddle - centre) * zone.windMain;
    }
    return sum;
}

template <typename Wind>
void AdvanceOrKeepTime(Wind& wind, const Vector3f& vector, double time)
{
    if (!wind.updateRequested)
    {
        wind.state.SetLastTime(time);
        return;
    }
    ApplyWind(wind.state, vector);
    wind.state.Advance(time, wind.enabled);
    wind.updateRequested = false;
}

template <typename Wind>
void RemoveWind(std::vector<std::unique_ptr<Wind>>& winds, const Wind& wind)
{
    std::erase_if(winds, [&wind](const std::unique_ptr<Wind>& held) { return held.get() == &wind; });
}

void UpdateTreeWinds()
{
    if (TreeWindManager* manager = GetTreeWindManager())
        manager->Update(ReadDelayedCallClock().activeTime);
}
} // namespace

SharedTreeWind& TreeWindManager::AddSharedWind(const TreeWindParameters& parameters)
{
    return *m_SharedWinds.emplace_back(std::make_unique<SharedTreeWind>(parameters));
}

LocalTreeWind& TreeWindManager::AddLocalWind(const TreeWindParameters& parameters, const Vector3f& position,
                                             float height)
{
    return *m_LocalWinds.emplace_back(std::make_unique<LocalTreeWind>(parameters, position, height));
}

void TreeWindManager::RemoveSharedWind(const SharedTreeWind& wind)
{
    RemoveWind(m_SharedWinds, wind);
}

void TreeWindManager::RemoveLocalWind(const LocalTreeWind& wind)
{
    RemoveWind(m_LocalWinds, wind);
}

// The directional zones' sum, once per update: keyed by the last update's time.
const Vector3f& TreeWindManager::GlobalWind()
{
    if (m_GlobalWindComputed && m_GlobalWindTime == m_LastUpdateTime)
        return m_GlobalWind;
    m_GlobalWind = Vector3f::zero;
    for (const WindZoneEntry& zone : GetWindZones())
    {
        if (zone.mode == 0)
            m_GlobalWind = m_GlobalWind +
                           NormalizeSafe(zone.transform->TransformDirection(Vector3f::zAxis)) * zone.windMain;
    }
    m_GlobalWindComputed = true;
    m_GlobalWindTime = m_LastUpdateTime;
    return m_GlobalWind;
}

void TreeWindManager::Update(double time)
{
    const Vector3f global = GlobalWind();
    for (const std::unique_ptr<SharedTreeWind>& wind : m_SharedWinds)
        AdvanceOrKeepTime(*wind, global, time);
    for (const std::unique_ptr<LocalTreeWind>& wind : m_LocalWinds)
        AdvanceOrKeepTime(*wind, wind->updateRequested ? global + SphericalWindAt(*wind) : global, time);
    m_LastUpdateTime = time;
}

TreeWindManager* GetTreeWindManager()
{
    return Manager().get();
}

void StartTreeWind()
{
    Manager() = std::make_unique<TreeWindManager>();
    ResetTreeWindRandom();
    BuildTreeWindPropertyLayouts();
    GetPlayerLoopHookTable().WindUpdate = &UpdateTreeWinds;
}

void StopTreeWind()
{
    GetPlayerLoopHookTable().WindUpdate = nullptr;
    Manager().reset();
}
