#pragma once

#include "Runtime/Animation/Binding/CurveIDSet.h"
#include "Runtime/Modules/IAnimationBinding.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>
#include <memory>

class Object;
class Transform;
class TypeTree;

// How a sampled float reaches its target (the low four bits of a bound
// curve's kind word).
enum LegacyBindKind : uint32_t
{
    kLegacyUnbound = 0,
    kLegacyLocalPosition = 1,
    kLegacyLocalRotation = 2,
    kLegacyLocalScale = 3,
    kLegacyLocalEuler = 4,
    kLegacyFloat = 5,
    kLegacyBool = 6,
    kLegacyBlendShape = 7,
    kLegacyGameObjectActive = 8,
    kLegacyCustom = 9,
    kLegacyMaterialReference = 10,
    kLegacySpriteReference = 11,
    kLegacyMaterialFloat = 12,
    kLegacyMaterialVectorComponent = 13,
    kLegacyMaterialScaleOffsetComponent = 14,
};

constexpr uint32_t kLegacyKindMask = 0xF;

// One distinct curve of an animation, bound to what it writes.
struct LegacyBoundCurve
{
    int32_t targetInstanceID = 0;
    // The animated field; for material kinds the material index.
    void* target = nullptr;
    // Bits 0-3 the kind; material kinds: bits 4-27 the property id, 28-31
    // the component; blend shapes: bits 4-31 the shape index.
    uint32_t kind = kLegacyUnbound;
    // The sampler's: the active states that drive this curve.
    uint32_t samplerWord = 0;
    Object* targetObject = nullptr;
    BoundCurve custom;

    uint32_t Kind() const { return kind & kLegacyKindMask; }
};

// The type trees of the classes whose fields curves bound by name, kept
// from first use until engine shutdown.
class TypeTreeCache
{
public:
    TypeTreeCache();
    ~TypeTreeCache();
    // The class's tree, generated from `object` when absent.
    const TypeTree& TreeFor(Object& object);

private:
    std::map<int32_t, std::unique_ptr<TypeTree>> m_Trees;
};

TypeTreeCache& GetTypeTreeCache();

// Binds every key of the set below `root`: `bound` gets one record per key,
// at the key's index; `animatedRoots` the topmost animated transforms;
// `channelMask` bit 0 for position, 1 for rotation, 3 for scale curves.
void BindLegacyCurves(TypeTreeCache& cache, const CurveIDSet& keys, Transform& root,
                      dynamic_array<LegacyBoundCurve>& bound, dynamic_array<Transform*>& animatedRoots,
                      uint32_t& channelMask);

// The field of `target` an attribute names, by class; `kind` arrives as
// kLegacyCustom when the generic registry already bound it.
bool ResolveCurveAttribute(TypeTreeCache& cache, int32_t classID, Object* target, const char* attribute,
                           void*& targetAddress, uint32_t& kind);

// Writes one sampled value of kinds 5 to 14; false when nothing was written.
bool SetBoundCurveFloatValue(const LegacyBoundCurve& bound, float value);
