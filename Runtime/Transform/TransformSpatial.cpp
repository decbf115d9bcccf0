/*
 * Turns local rotation, position and scale into world values and matrices, and world values back
 * into local ones. The getters for points, rotations and scales compose the local values along the
 * father chain on each call, while GetLocalToWorldMatrix and its uncached variant keep their
 * result in the transform until the valid flag is cleared. World setters convert into the father's
 * space and then go through the local setters or store directly. Code that writes m_LocalScale has
 * to refresh m_ScaleType as well, since several paths skip scaling on the strength of that type
 * alone.
 */
#include "Runtime/Transform/Transform.h"

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 0.017453294f;
constexpr float kRadiansToDegrees = 57.295776f;
constexpr float kFullTurn = 6.2831855f;
// The two limits lie 1e-4 radians outside 0 and inside a full turn. Rounding noise around zero
// therefore stays near 0 degrees instead of jumping to almost 360.
constexpr float kWrapBelow = -1e-4f;
constexpr float kWrapAbove = 6.2830853f;
// Squared distance under which a deferred setter sees no change (1e-5 squared).
constexpr float kNoNotifySquaredDistance = 1e-10f;

// Dividing by a length near zero would blow up the components, so such input becomes the identity.
// For example (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1).
Quaternionf NormalizeOrIdentity(const Quaternionf& rotation)
{
    const float length = Magnitude(rotation);
    return length < kVectorEpsilon ? Quaternionf::identity : rotation / length;
}

// Compares component by component, so unit quaternions q and -q come out 4 apart although they
// turn alike. Callers who mean the rotation must test both signs.
float SquaredDistance(const Quaternionf& a, const Quaternionf& b)
{
    const Quaternionf difference = a - b;
    return Dot(difference, difference);
}

// 1/s where |s| > 1e-5, else 0: a collapsed axis maps to 0 instead of infinity.
float InverseScaleComponent(float scale)
{
    return std::fabs(scale) > kVectorEpsilon ? 1.0f / scale : 0.0f;
}

// The scale matrix stands on the right, so a vector is scaled along the local axes before it is
// rotated.
Matrix3x3f RotationScaleMatrix(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f rotationMatrix;
    QuaternionToMatrix3x3(rotation, rotationMatrix);
    Matrix3x3f scaleMatrix;
    scaleMatrix.SetScale(scale);
    return rotationMatrix * scaleMatrix;
}

// The transform and its ancestors, the transform first and the root last. The
// world-space getters that compose from the root down walk this list instead
// of recursing, so a chain of any depth fits.
dynamic_array<const Transform*> ChainToRoot(const Transform& transform)
{
    // The list holds at least the transform itself, which is why callers may use back() and size()
    // - 1 without a check.
    dynamic_array<const Transform*> chain(kMemTempAlloc);
    for (const Transform* current = &transform; current != nullptr; current = current->GetParent())
        chain.push_back(current);
    return chain;
}

// The inverse of one level's local matrix, a collapsed scale axis mapping to 0.
Matrix4x4f ParentToLocalMatrix(const Transform& transform)
{
    Matrix4x4f parentToLocal;
    parentToLocal.SetQVInverse(transform.GetLocalPosition(), transform.GetLocalRotation());
    if (transform.GetScaleType() != kNoScale)
    {
        const Vector3f& scale = transform.GetLocalScale();
        Matrix4x4f inverseScale;
        inverseScale.SetScale(Vector3f(InverseScaleComponent(scale.x), InverseScaleComponent(scale.y),
                                       InverseScaleComponent(scale.z)));
        // The local matrix scales first and moves last, so its inverse undoes the scale last, with
        // the inverse scale on the left. A scale of (2, 1, 0) is undone by (0.5, 1, 0).
        parentToLocal = inverseScale * parentToLocal;
    }
    return parentToLocal;
}

// Takes a point from a transform's space to its father's in the order scale, rotate, move. With
// scale (2, 2, 2), no rotation and position (0, 5, 0), the point (1, 0, 0) becomes (2, 5, 0).
Vector3f ApplyLocalTRS(const Vector3f& point, const Vector3f& scale, const Quaternionf& rotation,
                       const Vector3f& position)
{
    return RotateVectorByQuat(rotation, Scale(point, scale)) + position;
}
} // namespace

void Transform::UpdateScaleType()
{
    // Must run after each change of the local scale: with a stale kNoScale, CalculateLocalMatrix
    // and InverseTransformPoint would leave the scale out.
    m_ScaleType = ClassifyScale(m_LocalScale);
}

Vector3f Transform::GetPosition() const
{
    // The local position is already in the father's space, so the walk starts at the father, and
    // this transform's own rotation and scale play no part.
    Vector3f position = m_LocalPosition;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        position =
            ApplyLocalTRS(position, parent->m_LocalScale, parent->m_LocalRotation, parent->m_LocalPosition);
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        rotation = parent->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionAndRotationWithType(position, rotation);
}

TransformTypeBits Transform::GetPositionAndRotationWithType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    TransformTypeBits bits = m_ScaleType;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        position =
            ApplyLocalTRS(position, parent->m_LocalScale, parent->m_LocalRotation, parent->m_LocalPosition);
        rotation = parent->m_LocalRotation * rotation;
        bits = AccumulateTransformType(bits, parent->m_ScaleType);
    }
    // The bits are gathered unresolved over the whole chain and resolved once at the end.
    return ResolveTransformType(bits);
}

TransformTypeBits Transform::CombineTransformType() const
{
    TransformTypeBits bits = 0;
    for (const Transform* transform = this; transform != nullptr; transform = transform->m_Father)
        bits = AccumulateTransformType(bits, transform->m_ScaleType);
    return ResolveTransformType(bits);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    // The walk starts at this transform, so its own scale, rotation and position count too. The
    // point (0, 0, 0) gives the same result as GetPosition.
    for (const Transform* transform = this; transform != nullptr; transform = transform->m_Father)
        result = ApplyLocalTRS(result, transform->m_LocalScale, transform->m_LocalRotation,
                               transform->m_LocalPosition);
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const dynamic_array<const Transform*> chain = ChainToRoot(*this);
    Vector3f result = point;
    // A world point must be undone from the root downwards, the reverse of TransformPoint. At each
    // level the position is subtracted, the rotation reversed and the scale divided out. Under a
    // lone root at (0, 5, 0) with scale 2, the point (2, 5, 0) becomes (2, 0, 0) and then (1, 0,
    // 0).
    for (size_t index = chain.size(); index-- > 0;)
    {
        const Transform& level = *chain[index];
        result = RotateVectorByQuat(Conjugate(level.m_LocalRotation), result - level.m_LocalPosition);
        if (level.m_ScaleType != kNoScale)
        {
            // On a collapsed axis the result is 0, since the original coordinate cannot be
            // recovered.
            for (int axis = 0; axis < 3; ++axis)
                result[axis] *= InverseScaleComponent(level.m_LocalScale[axis]);
        }
    }
    return result;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    // Only the rotation is applied, so neither the positions nor the scales of the chain affect a
    // direction.
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    const dynamic_array<const Transform*> chain = ChainToRoot(*this);
    const Transform& root = *chain.back();
    Matrix3x3f world = RotationScaleMatrix(root.m_LocalRotation, root.m_LocalScale);
    // The root, last in the list, is already in the product, so the loop starts one below it. For
    // a chain of three it visits index 1 and then 0.
    for (size_t index = chain.size() - 1; index-- > 0;)
        world = world * RotationScaleMatrix(chain[index]->m_LocalRotation, chain[index]->m_LocalScale);
    return world;
}

Matrix3x3f Transform::GetWorldScale() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix3x3(Conjugate(GetRotation()), inverseRotation);
    // Cancelling the world rotation leaves the scale in this transform's own axes. If a father
    // scales unevenly and a child is turned, shear remains off the diagonal.
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetLossyScale() const
{
    const Matrix3x3f worldScale = GetWorldScale();
    // Keeps only the diagonal, which drops any shear. A child turned 45 degrees about z under a
    // father scaled (2, 1, 1) reports (1.5, 1.5, 1).
    return Vector3f(worldScale.Get(0, 0), worldScale.Get(1, 1), worldScale.Get(2, 2));
}

Vector3f Transform::GetLocalEulerAngles(RotationOrder order) const
{
    Vector3f angles = QuaternionToEuler(NormalizeOrIdentity(m_LocalRotation), order);
    // Each angle is shifted by at most one full turn while still in radians. For example -0.5
    // becomes about 5.783, which is 331.35 degrees.
    for (int axis = 0; axis < 3; ++axis)
    {
        float angle = angles[axis];
        if (angle < kWrapBelow)
            angle += kFullTurn;
        else if (angle > kWrapAbove)
            angle -= kFullTurn;
        angles[axis] = angle * kRadiansToDegrees;
    }
    return angles;
}

ScaleType Transform::CalculateLocalMatrix(Matrix4x4f& output) const
{
    if (m_ScaleType == kNoScale)
        output.SetQV(m_LocalPosition, m_LocalRotation);
    else
        output.SetQVS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return static_cast<ScaleType>(m_ScaleType);
}

// Expects the type already resolved, because the matrix getters hand the stored byte out as it is.
void Transform::CacheWorldMatrix(const Matrix4x4f& matrix, TransformTypeBits type)
{
    m_CachedLocalToWorld = matrix;
    m_CachedTransformType = static_cast<uint8_t>(type);
    m_CacheValid = 1;
}

// Climbs to the nearest ancestor with a valid cache, then works back down, filling the cache of
// every transform in between. Later calls for siblings can then start from their shared father.
TransformTypeBits Transform::GetLocalToWorldMatrix(Matrix4x4f& output)
{
    if (m_CacheValid == 0)
    {
        // The uncached part of the chain, this transform first.
        Transform* chain[kMaxCachedChainLength];
        int count = 0;
        chain[count++] = this;
        Transform* base = nullptr;
        for (Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        {
            if (parent->m_CacheValid != 0)
            {
                base = parent;
                break;
            }
            // The array is full, so the uncached walk computes the next father and leaves the
            // result in that father's own cache, from where it is read. With 40 uncached
            // transforms, 31 sit in the array, the 32nd becomes the base, and the 8 above it stay
            // uncached.
            if (count == kMaxCachedChainLength)
            {
                Matrix4x4f unused;
                parent->CalculateLocalToWorldMatrixUncached(unused);
                base = parent;
                break;
            }
            chain[count++] = parent;
        }

        TransformTypeBits gathered = base != nullptr ? base->m_CachedTransformType : 0;
        const Matrix4x4f* parentMatrix = base != nullptr ? &base->m_CachedLocalToWorld : nullptr;
        // Runs from the topmost entry down to this transform, since each world matrix needs its
        // father's.
        for (int index = count - 1; index >= 0; --index)
        {
            Transform& entry = *chain[index];
            Matrix4x4f local;
            gathered = AccumulateTransformType(gathered, entry.CalculateLocalMatrix(local));
            if (parentMatrix != nullptr)
            {
                Matrix4x4f world;
                MultiplyMatrices3x4(*parentMatrix, local, world);
                entry.CacheWorldMatrix(world, ResolveTransformType(gathered));
            }
            else
            {
                // Without a father the local matrix already is the world matrix.
                entry.CacheWorldMatrix(local, ResolveTransformType(gathered));
            }
            // Points at the cached copy, because the matrix built in this pass ends with the loop
            // body.
            parentMatrix = &entry.m_CachedLocalToWorld;
        }
    }
    output = m_CachedLocalToWorld;
    return m_CachedTransformType;
}

// Composes upwards from this transform, putting each father's matrix on the left, and caches the
// result here only. It needs no list of the chain, so depth is no limit.
TransformTypeBits Transform::CalculateLocalToWorldMatrixUncached(Matrix4x4f& output)
{
    if (m_CacheValid == 0)
    {
        Matrix4x4f world;
        TransformTypeBits bits = CalculateLocalMatrix(world);
        for (Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        {
            Matrix4x4f product;
            if (parent->m_CacheValid != 0)
            {
                // A valid cached matrix already covers everything above that father, so the climb
                // ends here.
                MultiplyMatrices3x4(parent->m_CachedLocalToWorld, world, product);
                world = product;
                bits = AccumulateTransformType(bits, parent->m_CachedTransformType);
                break;
            }
            Matrix4x4f local;
            bits = AccumulateTransformType(bits, parent->CalculateLocalMatrix(local));
            MultiplyMatrices3x4(local, world, product);
            world = product;
        }
        CacheWorldMatrix(world, ResolveTransformType(bits));
    }
    output = m_CachedLocalToWorld;
    return m_CachedTransformType;
}

void Transform::GetWorldToLocalMatrix(Matrix4x4f& output) const
{
    const dynamic_array<const Transform*> chain = ChainToRoot(*this);
    output = ParentToLocalMatrix(*chain.back());
    // The inverse of a product is the product of the inverses in reverse order. Each lower level
    // therefore goes on the left of what the root and the levels below it have gathered.
    for (size_t index = chain.size() - 1; index-- > 0;)
        output = ParentToLocalMatrix(*chain[index]) * output;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    // This transform's own scale does not enter, but the fathers' scales still shape the position.
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetQV(position, rotation);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetQVInverse(position, rotation);
    return matrix;
}

TransformTypeBits Transform::GetWorldScaleMatrix(Matrix4x4f& output)
{
    Matrix4x4f localToWorld;
    const TransformTypeBits type = GetLocalToWorldMatrix(localToWorld);
    // Without a scaling bit in the chain the result is the identity, which saves the product and
    // its rounding errors.
    if ((type & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        output.SetIdentity();
        return type;
    }
    output = GetWorldToLocalMatrixNoScale() * localToWorld;
    // Elements 12 to 14 hold the translation. It should cancel in the product, and clearing it
    // removes what rounding leaves behind.
    output[12] = 0.0f;
    output[13] = 0.0f;
    output[14] = 0.0f;
    return type;
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    // Setting the value already held sends nothing, which spares the walk over the children.
    if (position == m_LocalPosition)
        return;
    // The value is stored before the change is sent, so whoever reacts reads the new one.
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeOrIdentity(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    UpdateScaleType();
    // A new scale is announced as a change of position, rotation and scale together, whereas
    // SetLocalScaleNoNotify marks the scale bit alone.
    SendTransformChanged(kTRSChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees, RotationOrder order)
{
    SetLocalRotationSafe(EulerToQuaternion(degrees * kDegreesToRadians, order));
}

void Transform::SetPosition(const Vector3f& position)
{
    // The world position is first expressed in the father's space. SetLocalPosition then does the
    // comparison and the sending.
    SetLocalPosition(m_Father != nullptr ? m_Father->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    // For unit quaternions the conjugate is the inverse, so this removes the father's world
    // rotation. The result is stored without normalizing.
    SetLocalRotation(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation);
}

void Transform::SetRotationSafe(const Quaternionf& rotation)
{
    // Normalizing comes after the conversion, so length errors gathered from the fathers'
    // rotations are removed as well.
    SetLocalRotation(
        NormalizeOrIdentity(m_Father != nullptr ? Conjugate(m_Father->GetRotation()) * rotation : rotation));
}

// Stores both values without comparing them or marking the pending byte, so announcing the change
// is up to the caller.
void Transform::SetPositionAndRotationNoNotify(const Vector3f& position, const Quaternionf& rotation)
{
    if (m_Father != nullptr)
    {
        m_LocalPosition = m_Father->InverseTransformPoint(position);
        m_LocalRotation = NormalizeOrIdentity(Conjugate(m_Father->GetRotation()) * rotation);
    }
    else
    {
        m_LocalPosition = position;
        m_LocalRotation = NormalizeOrIdentity(rotation);
    }
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationNoNotify(position, rotation);
    // Sent on every call, even when both values equal the old ones.
    SendTransformChanged(kPositionRotationChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    // Comparing the normalized rotation lets input of another length count as unchanged: (0, 0, 0,
    // 2) matches a stored identity.
    const Quaternionf normalized = NormalizeOrIdentity(rotation);
    const bool scaleChanged = scale != m_LocalScale;
    if (position == m_LocalPosition && normalized == m_LocalRotation && !scaleChanged)
        return;
    m_LocalRotation = normalized;
    m_LocalPosition = position;
    if (scaleChanged)
        m_LocalScale = scale;
    UpdateScaleType();
    // One message covers all three values, and the scale bit is included only if the scale
    // differs.
    SendTransformChanged(scaleChanged ? kTRSChanged : kPositionRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float angle)
{
    const float halfAngle = angle * 0.5f;
    const float sine = std::sin(halfAngle);
    // A quaternion carries half the angle, and this form expects an axis of length 1. Half a turn
    // about (0, 0, 1) gives sine 1 and the quaternion (0, 0, 1, 0).
    const Quaternionf turn(localAxis.x * sine, localAxis.y * sine, localAxis.z * sine, std::cos(halfAngle));
    // With the turn on the right, it is made about the transform's own axes.
    const Quaternionf rotated = m_LocalRotation * turn;
    // Dividing by the length keeps repeated small turns from drifting away from unit length.
    SetLocalRotation(rotated / Magnitude(rotated));
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    const Vector3f localAxis = InverseTransformDirection(worldAxis);
    // The squared length is compared, so axes shorter than about 0.003 are ignored. This also
    // keeps zero out of Normalize.
    if (SqrMagnitude(localAxis) <= kVectorEpsilon)
        return;
    // The axis is normalized, so its length does not alter the angle.
    RotateAroundLocal(Normalize(localAxis), angle);
}

void Transform::SetLocalPositionNoNotify(const Vector3f& position)
{
    // A step of 0.000005 gives 2.5e-11 and is dropped without being stored. Since the comparison
    // is with the stored value, a slow drift is taken over once it exceeds 1e-5.
    if (SqrMagnitude(position - m_LocalPosition) <= kNoNotifySquaredDistance)
        return;
    m_LocalPosition = position;
    m_PendingChanges |= kPositionChanged;
}

void Transform::SetLocalRotationNoNotify(const Quaternionf& rotation)
{
    // q and -q are the same rotation.
    if (SquaredDistance(rotation, m_LocalRotation) <= kNoNotifySquaredDistance ||
        SquaredDistance(rotation, -m_LocalRotation) <= kNoNotifySquaredDistance)
        return;
    m_LocalRotation = rotation;
    m_PendingChanges |= kRotationChanged;
}

void Transform::SetLocalScaleNoNotify(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) <= kNoNotifySquaredDistance)
        return;
    m_LocalScale = scale;
    UpdateScaleType();
    m_PendingChanges |= kScaleChanged;
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& target)
{
    // With its own scale set to one, the world matrix below holds just the fathers' part and this
    // transform's rotation. GetWorldRotationAndScale reads the local values directly, so the
    // interim scale reaches no cached matrix.
    m_LocalScale = Vector3f::one;
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f localScale = inverse * target;
    // What remains is the scale still needed, and anything off the diagonal is dropped. Under an
    // unrotated father of scale 2, with no local rotation, a target diagonal of (2, 3, 4) gives
    // (1, 1.5, 2).
    m_LocalScale = Vector3f(localScale.Get(0, 0), localScale.Get(1, 1), localScale.Get(2, 2));
    UpdateScaleType();
}
