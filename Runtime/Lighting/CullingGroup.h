#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <vector>

class Transform;

// A set of bounding spheres whose visibility from one camera and distance
// band from a reference point scripts want to follow; they are told only of
// the spheres whose state changed since the last report.

// A sphere's state byte: the visible bit over the distance band index.
constexpr uint8_t kCullingGroupVisible = 0x80;
constexpr uint8_t kCullingGroupBandMask = 0x7f;

struct CullingGroupEvent
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
};

// Scripts read the records 8 bytes apart.
static_assert(sizeof(CullingGroupEvent) == 8);

class CullingGroup
{
public:
    CullingGroup() = default;
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;
    ~CullingGroup();

    // Resizes both state arrays to the count, new spheres invisible in band 0.
    // The spheres stay the caller's and must outlive their use.
    void SetSpheres(const Sphere* spheres, int32_t count);
    // Squared thresholds, increasing; the caller keeps them alive. None puts
    // every sphere back in band 0.
    void SetBandDistances(const float* squaredDistances, int32_t count);

    ScriptingGCHandle scriptObject = 0;
    ScriptingGCHandle eventCallback = 0;
    int32_t listIndex = -1;
    int32_t targetCamera = 0;
    const Sphere* spheres = nullptr;
    int32_t sphereCount = 0;
    std::vector<uint8_t> state;
    std::vector<uint8_t> previousState;
    // The distance bands are measured from the transform's position while it
    // resolves, else from the point.
    Vector3f referencePoint;
    PPtr<Transform> referenceTransform;
    const float* bandDistances = nullptr;
    int32_t bandCount = 0;
    // When clear, a sphere beyond the last band is reported invisible.
    bool reportOnlyInBands = false;
};

// The live groups. A group destroyed while events are being delivered leaves
// the list at once but is freed only when the delivery ends, since a script
// callback may dispose the very group (or another) the delivery is reading.
class CullingGroupList
{
public:
    CullingGroupList() = default;
    CullingGroupList(const CullingGroupList&) = delete;
    CullingGroupList& operator=(const CullingGroupList&) = delete;
    ~CullingGroupList();

    void Add(CullingGroup* group);
    // Moves the last group into the removed slot.
    void Remove(CullingGroup* group);
    // Removes the group and frees it, or queues the free during a delivery.
    void Destroy(CullingGroup* group);

    int32_t Count() const { return static_cast<int32_t>(m_Groups.size()); }
    CullingGroup* operator[](int32_t index) const { return m_Groups[index]; }

    // Held while events are delivered; nests.
    class Delivery
    {
    public:
        explicit Delivery(CullingGroupList& list);
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery();

    private:
        CullingGroupList& m_List;
    };

private:
    std::vector<CullingGroup*> m_Groups;
    std::vector<CullingGroup*> m_FreeAfterDelivery;
    int32_t m_Deliveries = 0;
};

// The engine's list, which scripts' groups join: made at engine start-up and
// destroyed, with the groups scripts left in it, at shutdown while the
// script runtime still lives. Null outside that span.
void CreateCullingGroups();
void DestroyCullingGroups();
CullingGroupList* GetCullingGroupsPtr();
