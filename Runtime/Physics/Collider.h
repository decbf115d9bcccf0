#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include "platform/physicskit/KitGeometry.h"

#include <cstdint>
#include <vector>

class PhysicMaterial;
class Rigidbody;
class Transform;

namespace physicskit
{
class Material;
class RigidActor;
class Shape;
} // namespace physicskit

// Transform change bits a collider reacts to, besides those of the
// transform itself: its own centre or size changed.
constexpr uint32_t kColliderOwnChange = 0x80000000u;

// A game object's collision shape in the kit scene. The shape hangs on the
// actor of the nearest active Rigidbody of the game object or its ancestors,
// or on a static actor of the collider's own. Building always releases the
// old shape first, so a shape is never shared or duplicated.
class Collider : public Component
{
    ORVEX_DECLARE_CLASS(Collider, Component, ClassID::Collider, true)
    ORVEX_DECLARE_SERIALIZE(Collider)
public:
    Collider(MemLabelId label, ObjectCreationMode mode);

    // Registers the layer, recreate and transform-changed handlers.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(uint32_t supportedMessages) override;

    bool GetEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled);
    virtual void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }

    // The body the shape hangs on; null without a shape or on a static actor.
    Rigidbody* GetAttachedRigidbody() const;
    // World centre and extents of the shape; the transform's position and
    // zero extents without one.
    virtual void GetBounds(Vector3f& center, Vector3f& extents) const;

    // The nearest active Rigidbody of the game object or an ancestor,
    // passing over `skipBody`.
    Rigidbody* FindBody(const Rigidbody* skipBody) const;
    // Builds the shape when the game object is active and the collider enabled.
    void BuildShapeIfActive(const Rigidbody* skipBody);
    virtual void ReleaseShape();
    void RebuildShape();
    void EnsureShape();
    void NotifyBodyOfShapeChange();
    void SetCollisionsDisabled(bool disabled);

    physicskit::Shape* GetShape() const { return m_Shape; }
    float GetContactOffset() const { return m_ContactOffset; }

    // Handlers of the engine messages.
    void OnLayersChanged();
    void ForceRecreate();
    void TransformChanged(MessageData& data);
    virtual void OnTransformChange(uint32_t mask);

protected:
    virtual void BuildShape(const Rigidbody* skipBody) = 0;
    // Recomputes the geometry from the current world scale.
    virtual void ApplyScale() = 0;
    // World pose of the shape, without scale.
    virtual void ComputeShapeWorldPose(const Transform& transform, Vector3f& position, Quaternionf& rotation) const;
    void PlaceStaticActor();
    // The common part of building: finds the body or makes a static actor
    // and creates the shape with the geometry on it.
    void AttachShape(const physicskit::GeometryHolder& geometry, const Rigidbody* skipBody);
    // The base part of a transform change: a new parent body rebuilds.
    // Answers false when the collider has no shape afterwards.
    bool HandleReparent(uint32_t mask);
    // Re-poses the shape after a move; the box, sphere and capsule rule.
    void RepositionAfterTransformChange(uint32_t mask);
    void UpdateShapeFlags();

    PPtr<PhysicMaterial> m_Material;
    physicskit::Shape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    std::vector<int32_t> m_IgnoredColliders; // instance ids, ascending
    float m_ContactOffset = 0.0f;

private:
    physicskit::Material& ResolveKitMaterial() const;
    void RemoveTriggerPairs();
    void CreateShape(physicskit::RigidActor& actor, const physicskit::GeometryHolder& geometry,
                     const Rigidbody* body);
    bool ComputeRelativePose(const Transform& bodyTransform, physicskit::Pose& pose) const;
    void SetRelativePoseToBody(const Rigidbody& body);
};
