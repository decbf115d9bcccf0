/*
 * Declares a collider that keeps a capsule as unscaled local values and overrides the hooks
 * through which Collider builds, rescales and places its shape. Scale reaches the radius and
 * height only in ComputeGeometry, which the setters, the build and the rescale share.
 */
#pragma once

#include "Runtime/Physics/Collider.h"

#include <cstdint>

// Two half spheres of m_Radius around a segment, m_Height long in all,
// along the axis m_Direction (0 X, 1 Y, 2 Z) through m_Center.
class CapsuleCollider : public Collider
{
    ORVEX_DECLARE_CLASS(CapsuleCollider, Collider, ClassID::CapsuleCollider, false)
    ORVEX_DECLARE_SERIALIZE(CapsuleCollider)
public:
    CapsuleCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Computes the box from the transform and the scaled capsule instead of the actor's pose.
    // Without a shape it returns the base class result.
    void GetBounds(Vector3f& center, Vector3f& extents) const override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int32_t GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

protected:
    void BuildShape(const Rigidbody* skipBody) override;
    void ApplyScale() override;
    void ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const override;

private:
    physicskit::CapsuleGeometry ComputeGeometry() const;

    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};
