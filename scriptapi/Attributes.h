#pragma once

// Attributes that mark serialized fields and the component rules of script
// classes, read by the engine by class. A class carries one with
// `c.Attribute<SingleComponentAttribute>()` in its Bind; the required
// components, which hold types, with `c.Attribute<RequireComponents<A, B>>()`.

#include "platform/brisol/Attribute.h"
#include "platform/brisol/String.h"
#include "platform/brisol/Type.h"

#include <type_traits>

namespace OrvexEngine
{

using brisol::Ref;

// Marks a field of a script class for serialization.
class SerializeField : public brisol::Attribute
{
    BRISOL_CLASS(SerializeField, brisol::Attribute)
};

// Marks a class whose private fields serialize too.
class SerializePrivateVariables : public brisol::Attribute
{
    BRISOL_CLASS(SerializePrivateVariables, brisol::Attribute)
};

// Marks state-machine behaviours shared by every animator that runs them.
class SharedBetweenAnimatorsAttribute : public brisol::Attribute
{
    BRISOL_CLASS(SharedBetweenAnimatorsAttribute, brisol::Attribute)
};

// Marks a script method that remote calls of its name may run; the engine
// refuses to run an unmarked method of the name.
class RPC : public brisol::Attribute
{
    BRISOL_CLASS(RPC, brisol::Attribute)
};

// A component type that must be on the same game object as the decorated one.
class ComponentRequirementAttribute : public brisol::Attribute
{
    BRISOL_CLASS(ComponentRequirementAttribute, brisol::Attribute)

public:
    void ctor(Ref<brisol::Type> requiredComponent) { m_Type0 = std::move(requiredComponent); }

    Ref<brisol::Type> m_Type0;
};

// The menu path under which a component is offered.
class ComponentMenuAttribute : public brisol::Attribute
{
    BRISOL_CLASS(ComponentMenuAttribute, brisol::Attribute)

public:
    void ctor(Ref<brisol::String> menuName) { m_AddComponentMenu = std::move(menuName); }

    Ref<brisol::String> m_AddComponentMenu;
    int32_t m_Ordering = 0;
};

// Marks component classes that also run outside play mode.
class EditModeAttribute : public brisol::Attribute
{
    BRISOL_CLASS(EditModeAttribute, brisol::Attribute)
};

// Marks an assembly as editor code.
class AssemblyIsEditorAssembly : public brisol::Attribute
{
    BRISOL_CLASS(AssemblyIsEditorAssembly, brisol::Attribute)
};

// A game object holds at most one component of the class carrying it (or of
// any class derived from it).
class SingleComponentAttribute : public brisol::Attribute
{
    BRISOL_CLASS(SingleComponentAttribute, brisol::Attribute)
};

// Up to three component types that the decorated class needs on its game
// object; any of them may be null.
class RequiredComponentsAttribute : public brisol::Attribute
{
    BRISOL_CLASS(RequiredComponentsAttribute, brisol::Attribute)

public:
    void ctor(Ref<brisol::Type> first, Ref<brisol::Type> second, Ref<brisol::Type> third)
    {
        m_Type0 = std::move(first);
        m_Type1 = std::move(second);
        m_Type2 = std::move(third);
    }

    Ref<brisol::Type> m_Type0;
    Ref<brisol::Type> m_Type1;
    Ref<brisol::Type> m_Type2;
};

// The attribute a class carries for "requires First (, Second (, Third))":
// each instantiation is a class of its own whose constructor names the types.
template <typename First, typename Second = void, typename Third = void>
class RequireComponents : public RequiredComponentsAttribute
{
    BRISOL_CLASS(RequireComponents, RequiredComponentsAttribute)

public:
    void ctor() { RequiredComponentsAttribute::ctor(TypeOrNull<First>(), TypeOrNull<Second>(), TypeOrNull<Third>()); }

private:
    template <typename T>
    static Ref<brisol::Type> TypeOrNull()
    {
        if constexpr (std::is_void_v<T>)
            return nullptr;
        else
            return brisol::TypeOf<T>();
    }
};

template <typename First, typename Second, typename Third>
const brisol::Class* RequireComponents<First, Second, Third>::StaticClass()
{
    static brisol::ClassSlot slot;
    return slot.Resolve(
        [](brisol::ClassSlot& building)
        {
            return brisol::ClassBuilder<RequireComponents>::Build("OrvexEngine", "OrvexEngine", "RequireComponents",
                                                                 &RequireComponents::Bind, building, false);
        });
}

template <typename First, typename Second, typename Third>
void RequireComponents<First, Second, Third>::Bind(brisol::ClassBuilder<RequireComponents>&)
{
}

} // namespace OrvexEngine

namespace OrvexEngine::Serialization
{

// An earlier name under which a field was serialized.
class FormerlySerializedAsAttribute : public brisol::Attribute
{
    BRISOL_CLASS(FormerlySerializedAsAttribute, brisol::Attribute)

public:
    void ctor(Ref<brisol::String> oldName) { m_oldName = std::move(oldName); }
    Ref<brisol::String> get_oldName() const { return m_oldName; }

    Ref<brisol::String> m_oldName;
};

} // namespace OrvexEngine::Serialization
