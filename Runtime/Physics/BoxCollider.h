#pragma once

#include "Runtime/Physics/Collider.h"

// A box of m_Size around m_Center, scaled by the transform.
class BoxCollider : public Collider
{
    ORVEX_DECLARE_CLASS(BoxCollider, Collider, ClassID::BoxCollider, false)
    ORVEX_DECLARE_SERIALIZE(BoxCollider)
public:
    BoxCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}

    // Gives the unused-asset marking its row: the game object and the material.
    static void InitializeClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);

protected:
    void BuildShape(const Rigidbody* skipBody) override;
    void ApplyScale() override;
    void ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const override;

private:
    physicskit::BoxGeometry ComputeGeometry() const;

    Vector3f m_Center{0.0f, 0.0f, 0.0f};
    Vector3f m_Size{1.0f, 1.0f, 1.0f};
};
