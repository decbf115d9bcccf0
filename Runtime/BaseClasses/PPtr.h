#pragma once

#include "Runtime/BaseClasses/Object.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>

// The live object of the id: null for 0, the registered object when there is
// one, else whatever the persistent manager can load for a positive id.
Object* PPtrDereference(int32_t instanceID);

// A reference to an engine object by instance id. It survives the object's
// destruction (it then dereferences to null) and is what files store for an
// object field. T is Object or a class declared with ORVEX_DECLARE_CLASS.
template <class T>
class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    template <class U>
    requires std::is_base_of_v<T, U> PPtr(const PPtr<U>& other) : m_InstanceID(other.GetInstanceID()) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // Null when the id names nothing or an object of another class.
    T* Dereference() const
    {
        Object* object = PPtrDereference(m_InstanceID);
        if (object == nullptr || !object->IsDerivedFrom(T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
    operator T*() const { return Dereference(); }
    T* operator->() const { return Dereference(); }
    T& operator*() const { return *Dereference(); }

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }
    friend bool operator<(const PPtr& a, const PPtr& b) { return a.m_InstanceID < b.m_InstanceID; }

    // "PPtr<" + the class name + ">", the type name files store.
    static const char* GetTypeString()
    {
        static const TypeName name;
        return name.text;
    }

private:
    struct TypeName
    {
        char text[96];
        TypeName() { std::snprintf(text, sizeof(text), "PPtr<%s>", T::GetClassStringStatic()); }
    };

    int32_t m_InstanceID = 0;
};
