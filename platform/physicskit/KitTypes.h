#pragma once

// Stands in for the physics kit's math and flag types. The kit is our own
// layer over Bullet (platform/physicskit/KitPhysics.h says more); these
// records are plain floats and words so that no Bullet type reaches a caller.

#include <cstdint>

namespace physicskit
{
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Unit quaternion (x, y, z, w).
struct Quat
{
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// A rigid pose: rotate by q, then translate by p.
struct Pose
{
    Quat q;
    Vec3 p;
};

struct Bounds3
{
    Vec3 minimum, maximum;
};

// Four words a shape carries twice: for pair filtering and for queries.
struct FilterData
{
    uint32_t word0 = 0, word1 = 0, word2 = 0, word3 = 0;
};

// Shape flags.
enum ShapeFlag : uint32_t
{
    kShapeSimulation = 1,
    kShapeSceneQuery = 2,
    kShapeTrigger = 4,
    kShapeVisualization = 8,
};

// Pair flags: what the filter shader asks of a pair of shapes.
enum PairFlag : uint32_t
{
    kPairSolveContact = 0x1,
    kPairNotifyTouchFound = 0x4,
    kPairNotifyTouchPersists = 0x8,
    kPairNotifyTouchLost = 0x10,
    kPairNotifyContactPoints = 0x200,
    kPairDetectDiscreteContact = 0x400,
    kPairDetectContinuousContact = 0x800,
};

// The filter shader's verdict on a pair.
enum FilterFlag : uint32_t
{
    kFilterDefault = 0,
    kFilterKill = 1,     // no pair at all
    kFilterSuppress = 2, // the pair exists but nothing is computed or reported
};

// What the filter shader learns of each shape besides its filter data.
enum FilterObjectAttribute : uint32_t
{
    kFilterObjectStatic = 0,
    kFilterObjectDynamic = 1,
    kFilterObjectKinematic = 2, // with kFilterObjectDynamic
    kFilterObjectTrigger = 0x10,
};

// Query flags of raycasts and overlaps.
enum QueryFlag : uint32_t
{
    kQueryStatic = 1,
    kQueryDynamic = 2,
    kQueryPreFilter = 4,
    kQueryPostFilter = 8,
};

// What a hit record is asked to carry.
enum HitFlag : uint32_t
{
    kHitPosition = 1,
    kHitNormal = 2,
    kHitDistance = 4,
    kHitUV = 8,
};

// A query filter's answer for a candidate shape or hit.
enum QueryHitType : uint32_t
{
    kQueryHitNone = 0,
    kQueryHitTouch = 1,
    kQueryHitBlock = 2,
};

// How two materials' values meet at a contact; with different modes the
// larger number wins.
enum CombineMode : int32_t
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3,
};

// Codes of messages the kit sends to the host's error callback.
enum ErrorCode : uint32_t
{
    kErrorDebugInfo = 1,
    kErrorDebugWarning = 2,
    kErrorInvalidParameter = 4,
    kErrorInvalidOperation = 8,
    kErrorOutOfMemory = 16,
    kErrorInternal = 32,
    kErrorAbort = 64,
    kErrorPerfWarning = 128,
    kErrorAll = 0xFFFFFFFFu,
};

// The kit version word callers pass when creating the foundation.
constexpr uint32_t kKitVersion = 0x03030100;
} // namespace physicskit
