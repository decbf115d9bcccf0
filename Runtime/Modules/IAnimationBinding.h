#pragma once

#include <cstdint>
#include <string_view>

class Object;
class IAnimationBinding;

// What a bind answers besides failure (-1) or the class id an object-reference
// curve's objects must have.
constexpr int32_t kBindValueTypeBool = 100001;
constexpr int32_t kBindValueTypeFloat = 100002;

// One animated value named by hashes: the CRC-32 of the path below the
// animated root (0 for the root itself) and of the attribute.
struct GenericBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
    int32_t script = 0;      // instance id of the MonoScript of a script binding, else 0
    uint16_t classID = 0;    // class of the bound component
    uint8_t customType = 0;  // 0 plain; otherwise the number of the interface that accepted it
    uint8_t isPPtrCurve = 0; // 1 for object-reference curves
};

// Binding kinds of a BoundCurve other than custom types.
enum BoundCurveKind : int32_t
{
    kBoundCurveUnbound = 0,
    kBoundCurveFloat = 5,
    kBoundCurveBool = 6,
    kBoundCurveGameObjectActive = 7,
    kBoundCurveScriptObjectReference = 9,
};

// Where a bound value is written. For custom kinds `target` holds whatever
// the interface stored there.
struct BoundCurve
{
    void* target = nullptr;
    int32_t kind = kBoundCurveUnbound;
    IAnimationBinding* binding = nullptr;
    Object* targetObject = nullptr;
    // For script reference fields: the class an assigned object must derive from.
    int32_t referencedClassID = -1;
};

// A module's animatable properties of one class. Modules register theirs
// with the animation module (IAnimation) while they start; the registry keeps
// the pointer, the module keeps the object.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;

    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    // Accepting the attribute stores this interface's own attribute value in `out`.
    virtual bool GenerateBinding(std::string_view attribute, bool isPPtrCurve, GenericBinding& out) const = 0;
    // The value type code, or -1; `out` arrives preset with the kind, this
    // interface and the component.
    virtual int32_t BindValue(Object& component, const GenericBinding& binding, BoundCurve& out) const = 0;
};
