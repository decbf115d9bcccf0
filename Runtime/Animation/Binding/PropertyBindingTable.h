#pragma once

#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <memory>

class Object;
class MonoBehaviour;

// One bindable field: the CRC-32 of its dotted path ("m_Color.r"), where it
// lies and how a float is written there.
struct PropertyBindingEntry
{
    uint32_t hash;
    uint32_t offset;           // from the object, or from the script object for script tables
    int32_t kind;              // kBoundCurveFloat, kBoundCurveBool or kBoundCurveScriptObjectReference
    int32_t referencedClassID; // the class referenced objects must derive from; -1 for values
};

// The bindable fields of one class (native) or one script class, sorted by
// hash so a binding is one binary search. Built once per class from a type
// tree of one of its objects.
class PropertyBindingTable
{
public:
    PropertyBindingTable(ScriptingClassPtr owner, int32_t classID);

    ScriptingClassPtr GetOwner() const { return m_Owner; }
    int32_t GetClassID() const { return m_ClassID; }
    const dynamic_array<PropertyBindingEntry>& Entries() const { return m_Entries; }

    const PropertyBindingEntry* Find(uint32_t hash) const;

    // The float and bool fields at fixed offsets inside a native object.
    static std::unique_ptr<PropertyBindingTable> BuildNative(Object& object);
    // The float and bool fields of the behaviour's script object, and its
    // top-level references to engine objects.
    static std::unique_ptr<PropertyBindingTable> BuildScript(MonoBehaviour& behaviour);

private:
    ScriptingClassPtr m_Owner;
    int32_t m_ClassID;
    dynamic_array<PropertyBindingEntry> m_Entries;
};
