#include "Runtime/Physics/SimulationFilter.h"

#include "Runtime/Physics/ColliderGeometry.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
constexpr uint32_t kTriggerReports = physicskit::kPairNotifyTouchFound | physicskit::kPairNotifyTouchLost;
constexpr uint32_t kDiscreteSolve = physicskit::kPairSolveContact | physicskit::kPairDetectDiscreteContact;
constexpr uint32_t kContinuousSolve = physicskit::kPairSolveContact | physicskit::kPairDetectContinuousContact;
// Word 2 bits 2 and 3 ask for continuous detection against the kinds in
// bits 0 and 1 of the other shape.
constexpr uint32_t kContinuousMatchMask = 0x3FF3;
} // namespace

uint32_t PhysicsSimulationFilterShader(uint32_t attributes0, const physicskit::FilterData& data0,
                                       uint32_t attributes1, const physicskit::FilterData& data1,
                                       uint32_t& pairFlags)
{
    // The layer matrix is only read here; the step runs while the main thread waits.
    // A layer outside the matrix (a stored object may claim one) collides
    // with every layer, without a report per candidate pair.
    const PhysicsManager* manager = GetPhysicsManager();
    const uint32_t layer1 = data1.word0 & kFilterLayerBits;
    const bool ignored =
        manager != nullptr && layer1 < static_cast<uint32_t>(PhysicsManager::kLayerCount) &&
        (manager->GetLayerCollisionMask(static_cast<int32_t>(data0.word0 & kFilterLayerBits)) & (1u << layer1)) == 0;
    if (ignored || ((data0.word2 | data1.word2) & kShapeCollisionsDisabled) != 0)
    {
        pairFlags = 0;
        return physicskit::kFilterSuppress;
    }
    pairFlags = ((data0.word0 | data1.word0) >> 8) & 0xFFFF;
    const bool trigger = ((attributes0 | attributes1) & physicskit::kFilterObjectTrigger) != 0;
    pairFlags |= trigger ? kTriggerReports : kDiscreteSolve;
    const uint32_t continuous =
        ((data1.word2 & (data0.word2 >> 2)) | (data0.word2 & (data1.word2 >> 2))) & kContinuousMatchMask;
    if (continuous != 0)
        pairFlags |= kContinuousSolve;
    return physicskit::kFilterDefault;
}
