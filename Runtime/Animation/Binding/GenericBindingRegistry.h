#pragma once

#include "Runtime/Animation/Binding/PropertyBindingTable.h"
#include "Runtime/Modules/IAnimationBinding.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Transform;

// Turns binding names into hashed GenericBindings and binds those against a
// game object's components: plain float and bool fields of native
// components and scripts (found through per-class tables), the active state
// of a child game object, and whatever modules register an IAnimationBinding
// for. One registry serves the engine.
class GenericBindingRegistry
{
public:
    static constexpr int32_t kCustomTypeCount = 26;
    static constexpr int32_t kClassIDCount = 327;

    GenericBindingRegistry();
    ~GenericBindingRegistry();

    // Logs an error and keeps nothing for a custom type or class id out of range.
    // Registering a class and custom type again replaces its binding.
    void Register(int32_t classID, int32_t customType, IAnimationBinding* binding);
    // Forgets the custom type's binding and classes while `binding` is the one kept.
    void Unregister(int32_t customType, IAnimationBinding* binding);

    void CreateGenericBinding(std::string_view path, int32_t classID, int32_t scriptInstanceID,
                              std::string_view attribute, bool isPPtrCurve, GenericBinding& out) const;

    // `target` is the Transform at the binding's path. Both answer a value
    // type code (kBindValueTypeBool, kBindValueTypeFloat, a class id for
    // object references) or -1.
    int32_t Bind(const GenericBinding& binding, Transform& target, BoundCurve& out);
    int32_t BindPPtr(const GenericBinding& binding, Transform& target, BoundCurve& out);

    // Script layouts may change: their tables are built again on next use.
    void ClearScriptTables() { m_ScriptTables.clear(); }

private:
    struct Registration
    {
        int32_t classID;
        int32_t customType;
    };

    int32_t BindCustom(const GenericBinding& binding, Transform& target, BoundCurve& out);
    int32_t BindNativeField(const GenericBinding& binding, Transform& target, bool isPPtrCurve,
                            BoundCurve& out);
    int32_t BindScriptField(const GenericBinding& binding, Transform& target, bool isPPtrCurve,
                            BoundCurve& out);

    std::vector<Registration> m_Registrations;
    std::array<IAnimationBinding*, kCustomTypeCount> m_Interfaces{};
    std::array<std::unique_ptr<PropertyBindingTable>, kClassIDCount> m_NativeTables;
    std::vector<std::unique_ptr<PropertyBindingTable>> m_ScriptTables;
    uint32_t m_IsActiveHash;
};

// The registry, built on first use and freed at runtime cleanup.
GenericBindingRegistry& GetGenericBindingRegistry();

float GetBoundFloatValue(const BoundCurve& bound);
// True when a plain float or bool field changed.
bool SetBoundFloatValue(const BoundCurve& bound, float value);
int32_t GetBoundPPtrValue(const BoundCurve& bound);
// A script reference field takes the object only when its class derives from
// the one the field was bound for; any other object stores null.
bool SetBoundPPtrValue(const BoundCurve& bound, int32_t instanceID);
