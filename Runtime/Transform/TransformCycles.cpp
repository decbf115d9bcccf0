#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

#include <cstdint>
#include <unordered_map>

void Transform::CutFatherCycles(const dynamic_array<Transform*>& transforms)
{
    // Each walk climbs from one transform until it meets the top or a
    // transform some walk met before. Meeting one of its own walk means the
    // link just followed closed a cycle. Every transform is climbed through
    // once, so the pass is linear in the transforms and their fathers.
    std::unordered_map<const Transform*, size_t> walkThatMet;
    for (size_t walk = 0; walk < transforms.size(); ++walk)
    {
        Transform* below = nullptr;
        for (Transform* at = transforms[walk]; at != nullptr; at = at->m_Father)
        {
            const auto [entry, firstMeeting] = walkThatMet.try_emplace(at, walk);
            if (firstMeeting)
            {
                below = at;
                continue;
            }
            if (entry->second == walk)
            {
                at->EraseChild(below);
                below->m_Father = nullptr;
                ReportLogMessage(
                    "CheckConsistency: Transform parent closes a cycle in the hierarchy; removed the "
                    "link to the parent",
                    0, "", 0, kLogModeError, below->GetInstanceID());
            }
            break;
        }
    }
}
