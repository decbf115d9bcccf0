#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

#include <cstdint>

namespace physicskit
{
class Material;
}

// The friction and bounce of a surface. Each material owns one kit material,
// made when it wakes after loading; colliders naming it give it to their
// shapes. Changed values reach the kit at the next awake.
class PhysicMaterial : public NamedObject
{
    ORVEX_DECLARE_CLASS(PhysicMaterial, NamedObject, ClassID::PhysicMaterial, false)
    ORVEX_DECLARE_SERIALIZE(PhysicMaterial)
public:
    PhysicMaterial(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    // Writes the values to `target`, or to the material's own kit material
    // when null (nothing when it has none).
    void ApplyToKitMaterial(physicskit::Material* target) const;
    // The same onto the kit's first material, which shapes without a
    // material use.
    void ApplyToDefaultKitMaterial() const;
    void ReleaseKitMaterial();
    physicskit::Material* GetKitMaterial() const { return m_KitMaterial; }

    // The kit's numbering: 0 average, 1 minimum, 2 multiply, 3 maximum.
    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

private:
    physicskit::Material* m_KitMaterial = nullptr;
};
