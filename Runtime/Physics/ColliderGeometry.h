#pragma once

// The kit geometry of the analytic colliders from their fields and the
// transform's world scale, and the words every collider shape is filtered by.
// Sizes never reach the kit as zero: box half extents are floored at the
// float epsilon, sphere and capsule dimensions at 1e-5.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include "platform/physicskit/KitGeometry.h"

#include <cstdint>

constexpr float kMinimumBoxHalfExtent = 1.1920929e-7f;
constexpr float kMinimumRoundDimension = 1e-5f;

physicskit::BoxGeometry ComputeBoxGeometry(const Vector3f& size, const Vector3f& scale);
physicskit::SphereGeometry ComputeSphereGeometry(float radius, const Vector3f& scale);
// The engine axis of a capsule direction: 1 Y, 2 Z, and X for 0 and for any
// other stored value, so geometry, pose and bounds agree on it.
int CapsuleAxis(int32_t direction);
// The capsule lies along the kit's X axis; `direction` picks the engine axis
// (0 X, 1 Y, 2 Z) whose scale stretches its height.
physicskit::CapsuleGeometry ComputeCapsuleGeometry(float radius, float height, int32_t direction,
                                                    const Vector3f& scale);
// Turns the kit's X-axis capsule onto the engine axis `direction`.
Quaternionf CapsuleDirectionRotation(int32_t direction);

// Supported-message bits of a game object that decide contact reports.
constexpr uint32_t kSupportsCollisionStay = 1;
constexpr uint32_t kSupportsCollisionEnterExit = 2;
constexpr uint32_t kSupportsTriggerStay = 0x200;

// Contact-report requests in bits 8 and up of filter word 0.
constexpr uint32_t kReportTouchFoundPersistsLost = 0x21C00;
constexpr uint32_t kReportTouchFoundLost = 0x21400;
constexpr uint32_t kFilterLayerBits = 0xFF;

// What the supported-message bits ask of a shape's contacts.
uint32_t ContactReportRequest(uint32_t supportedMessages);

// Filter word 2: how the shape's actor moves.
enum ShapeBodyMode : uint32_t
{
    kShapeOnStaticActor = 1,
    kShapeOnDynamicActor = 2,
    kShapeContinuous = 4,
    kShapeContinuousDynamic = 12,
    kShapeCollisionsDisabled = 16,
};

// Word 2 for a body with the collision-detection mode (0 discrete, 1
// continuous, 2 continuous dynamic).
uint32_t DynamicBodyModeBits(int32_t collisionDetectionMode);
