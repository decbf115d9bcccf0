#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Collider;
class Rigidbody;

// One contact point of a reported shape pair, in the kit's order.
struct CollisionContactPoint
{
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f point;
    Vector3f normal; // from collider 1 towards collider 0
};

// One reported shape pair of a step: what a collision message carries. The
// side says which party the message is being sent to (0 the first, 1 the
// second); the script side turns the record round for side 1.
struct CollisionRecord
{
    static constexpr uint32_t kMaxContacts = 16;

    uint32_t events = 0; // the kit's touch found / persists / lost bits
    uint8_t side = 0;
    Rigidbody* body0 = nullptr; // null for a static actor
    Rigidbody* body1 = nullptr;
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f impulse{0.0f, 0.0f, 0.0f};
    Vector3f reserved{0.0f, 0.0f, 0.0f};
    Vector3f relativeVelocity{0.0f, 0.0f, 0.0f}; // body 0's velocity less body 1's
    std::vector<CollisionContactPoint> contacts;
};
