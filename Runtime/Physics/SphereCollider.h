/*
 * Declares the sphere collider, which stores a local radius and center and overrides the base
 * collider's hooks for building, scaling and posing its shape.
 */
#pragma once

#include "Runtime/Physics/Collider.h"

// A sphere of m_Radius around m_Center, scaled by the largest axis of the
// transform's scale.
class SphereCollider : public Collider
{
    ORVEX_DECLARE_CLASS(SphereCollider, Collider, ClassID::SphereCollider, false)
    ORVEX_DECLARE_SERIALIZE(SphereCollider)
public:
    SphereCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;

    // Gives the stored radius before scaling; the world-space size comes from the bounds.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

protected:
    void BuildShape(const Rigidbody* skipBody) override;
    void ApplyScale() override;
    void ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const override;

private:
    // Reads the transform's current scale at each call, so it must be called again after a scale
    // change.
    physicskit::SphereGeometry ComputeGeometry() const;

    // These defaults match what Reset restores.
    float m_Radius = 0.5f;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};
