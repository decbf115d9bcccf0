/*
 * Recomputes the state byte of each sphere in parallel, then reports the changes on the calling
 * thread. The groups are laid end to end as one long range of spheres, which is cut into blocks so
 * that a large group is shared between jobs and small ones are batched together. Jobs write only
 * the current states; SendChanges compares them with previousState after the fence and passes the
 * differences to the sender. Callbacks can dispose groups, so group membership is checked again
 * between sends.
 */
#include "Runtime/Lighting/CullingGroupUpdate.h"

#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullingPredicates.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr uint32_t kMinimumSpheresPerJob = 256;
constexpr uint32_t kMaxJobs = 64;

enum CullingGroupMode : uint8_t
{
    kModeVisibility = 1,
    kModeDistance = 2,
};

struct GroupRecord
{
    CullingGroup* group;
    uint8_t mode;
    uint32_t firstSphere; // in the concatenation of every group's spheres
    Vector3f referencePoint;
};

struct UpdateJob
{
    const CullingGroupView* view;
    std::vector<GroupRecord> records;
    BlockRange ranges[kMaxJobs];
};

// Counts the thresholds that the squared centre distance minus the squared radius exceeds. A
// sphere of radius 3 whose centre is 5 away gives 25 - 9 = 16; with thresholds 9 and 25 that is
// band 1. A value equal to a threshold stays in the lower band, and the result runs from 0 to
// count.
uint8_t DistanceBand(const Sphere& sphere, const Vector3f& reference, const float* thresholds, int32_t count)
{
    const Vector3f offset = sphere.center - reference;
    const float distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z -
                           sphere.radius * sphere.radius;
    uint8_t band = 0;
    for (int32_t i = 0; i < count; ++i)
        band += distance > thresholds[i] ? 1 : 0;
    return band;
}

Vector3f ReferencePoint(const CullingGroup& group)
{
    const Transform* transform = group.referenceTransform.Dereference();
    return transform != nullptr ? transform->GetPosition() : group.referencePoint;
}

// Updates one stretch of one group's spheres. The order matters: the band is written first, then
// the visible bit, and last the bit is cleared again for spheres beyond the final band.
void UpdateSpheres(const UpdateJob& job, const GroupRecord& record, uint32_t first, uint32_t count)
{
    CullingGroup& group = *record.group;
    uint8_t* states = group.state.data() + first;
    if ((record.mode & kModeDistance) != 0)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint8_t band =
                DistanceBand(group.spheres[first + i], record.referencePoint, group.bandDistances, group.bandCount);
            states[i] = static_cast<uint8_t>((states[i] & kCullingGroupVisible) | band);
        }
    }
    // A group with bands that targets another camera matches neither branch, so it keeps the
    // visible bit its own camera's update gave it. A group with no bands and another camera has
    // the bit cleared.
    if ((record.mode & kModeVisibility) != 0)
        CullSpheresAgainstPlanes(group.spheres + first, count, job.view->planes, job.view->planeCount, states,
                                 kCullingGroupVisible, true);
    else if (record.mode == 0)
    {
        for (uint32_t i = 0; i < count; ++i)
            states[i] &= static_cast<uint8_t>(~kCullingGroupVisible);
    }
    if ((record.mode & kModeDistance) != 0 && !group.reportOnlyInBands)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            // A band equal to the count means every threshold was exceeded: with 2 thresholds,
            // bands 0 and 1 are inside and 2 is beyond.
            if ((states[i] & kCullingGroupBandMask) >= group.bandCount)
                states[i] &= static_cast<uint8_t>(~kCullingGroupVisible);
        }
    }
}

// Clips the job's block to each group it overlaps. With groups of 100 and 300 spheres, a block
// covering 50 to 250 updates spheres 50 to 99 of the first and 0 to 149 of the second. Blocks do
// not overlap, so no two jobs write the same state byte.
void UpdateRange(void* userData, uint32_t index)
{
    const UpdateJob& job = *static_cast<const UpdateJob*>(userData);
    const uint32_t begin = job.ranges[index].startIndex;
    const uint32_t end = begin + job.ranges[index].rangeSize;
    for (const GroupRecord& record : job.records)
    {
        const uint32_t groupEnd = record.firstSphere + static_cast<uint32_t>(record.group->sphereCount);
        const uint32_t from = std::max(begin, record.firstSphere);
        const uint32_t to = std::min(end, groupEnd);
        if (from < to)
            UpdateSpheres(job, record, from - record.firstSphere, to - from);
    }
}

// Reports the spheres the filter picks whose state differs from the last
// report, and marks them reported.
template <class Pick>
void SendChanges(CullingGroup& group, CullingGroupEventSender send, Pick pick)
{
    std::vector<CullingGroupEvent> events;
    for (int32_t i = 0; i < group.sphereCount; ++i)
    {
        const uint8_t current = group.state[i];
        if (current == group.previousState[i] || !pick(current))
            continue;
        // The old state is copied into the event before the next line overwrites it.
        events.push_back({i, group.previousState[i], current});
        group.previousState[i] = current;
    }
    // Sending waits until the loop is over, since a callback may resize the very arrays the loop
    // reads. The event array is local, so the receiver can use it only during the call.
    if (!events.empty())
        send(group, events.data(), static_cast<int32_t>(events.size()));
}
} // namespace

void UpdateCullingGroups(CullingGroupList& list, const CullingGroupView& view, CullingGroupEventSender send)
{
    if (list.Count() == 0)
        return;
    UpdateJob job{&view, {}, {}};
    job.records.reserve(list.Count());
    uint32_t total = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        CullingGroup* group = list[i];
        uint8_t mode = group->targetCamera == view.cameraInstanceID ? kModeVisibility : 0;
        if (group->bandCount != 0)
            mode |= kModeDistance;
        // The transform is resolved here, before scheduling, so the jobs work from a plain copied
        // point.
        const Vector3f reference = (mode & kModeDistance) != 0 ? ReferencePoint(*group) : Vector3f();
        job.records.push_back({group, mode, total, reference});
        total += static_cast<uint32_t>(group->sphereCount);
    }
    if (total == 0)
        return;
    // The cap matches the size of the job's ranges array.
    const uint32_t jobs = std::min(CalculateJobCountForRange(total, kMinimumSpheresPerJob), kMaxJobs);
    const uint32_t rangeCount = ConfigureBlockRanges(job.ranges, total, jobs);
    JobFence fence;
    ScheduleJobForEachWithCombine(fence, &UpdateRange, &job, rangeCount, nullptr);
    // The job record lives on this stack frame and the states are read next, so nothing may go on
    // before the jobs finish.
    CompleteJobFence(fence);

    // A callback may dispose any group: the delivery keeps the disposed ones
    // allocated until it ends, and skips them once they have left the list.
    CullingGroupList::Delivery delivery(list);
    // The groups to report are chosen before the first callback, so a script that changes a
    // group's target camera midway does not alter this delivery.
    std::vector<CullingGroup*> targeting;
    for (const GroupRecord& record : job.records)
    {
        if (record.group->targetCamera == view.cameraInstanceID)
            targeting.push_back(record.group);
    }
    for (CullingGroup* group : targeting)
    {
        if (group->listIndex == -1)
            continue;
        SendChanges(*group, send, [](uint8_t state) { return (state & kCullingGroupVisible) != 0; });
        // The first send may have disposed this same group.
        if (group->listIndex == -1)
            continue;
        // Spheres sent by the first pass now equal their previous state, so what remains is mostly
        // the invisible ones, such as 0x81 turning into 0x01.
        SendChanges(*group, send, [](uint8_t) { return true; });
    }
}

void SendCullingGroupEventsToScript(CullingGroup& group, const CullingGroupEvent* events, int32_t count)
{
    ScriptingMethodPtr method = GetCoreScriptingClasses()->cullingGroupSendEvents;
    // SendChanges has already marked these changes as reported, so events dropped here or below
    // are not sent again.
    if (method == nullptr)
        return;
    ScriptingObjectRef target = ScriptingGCHandleGetTarget(group.scriptObject);
    if (target.Get() == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddObject(target.Get());
    invocation.Arguments().AddIntPtr(const_cast<CullingGroupEvent*>(events));
    invocation.Arguments().AddInt(count);
    ScriptingExceptionRef exception;
    invocation.Invoke(&exception);
}
