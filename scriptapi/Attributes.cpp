/*
 * Registers the attribute classes with the script runtime. Markers have an empty Bind, because
 * their presence on a class or member is all they convey; the others bind the fields that hold
 * their data and the constructor that fills them. RequireComponents instantiations are not
 * registered here: each builds its class in its own StaticClass in the header.
 */
#include "scriptapi/Attributes.h"

namespace OrvexEngine
{

BRISOL_REGISTER(SerializeField, "OrvexEngine", "OrvexEngine")
void SerializeField::Bind(brisol::ClassBuilder<SerializeField>&) {}

BRISOL_REGISTER(SerializePrivateVariables, "OrvexEngine", "OrvexEngine")
void SerializePrivateVariables::Bind(brisol::ClassBuilder<SerializePrivateVariables>&) {}

BRISOL_REGISTER(SharedBetweenAnimatorsAttribute, "OrvexEngine", "OrvexEngine")
void SharedBetweenAnimatorsAttribute::Bind(brisol::ClassBuilder<SharedBetweenAnimatorsAttribute>&) {}

BRISOL_REGISTER(RPC, "OrvexEngine", "OrvexEngine")
void RPC::Bind(brisol::ClassBuilder<RPC>&) {}

BRISOL_REGISTER(ComponentRequirementAttribute, "OrvexEngine", "OrvexEngine")
void ComponentRequirementAttribute::Bind(brisol::ClassBuilder<ComponentRequirementAttribute>& c)
{
    c.Field("m_Type0", &ComponentRequirementAttribute::m_Type0);
    c.Method<&ComponentRequirementAttribute::ctor>(".ctor");
}

BRISOL_REGISTER(ComponentMenuAttribute, "OrvexEngine", "OrvexEngine")
void ComponentMenuAttribute::Bind(brisol::ClassBuilder<ComponentMenuAttribute>& c)
{
    c.Field("m_AddComponentMenu", &ComponentMenuAttribute::m_AddComponentMenu, brisol::kFieldPrivate);
    // The bound constructor takes only the menu path and leaves the ordering at its initial 0.
    c.Field("m_Ordering", &ComponentMenuAttribute::m_Ordering, brisol::kFieldPrivate);
    c.Method<&ComponentMenuAttribute::ctor>(".ctor");
}

BRISOL_REGISTER(EditModeAttribute, "OrvexEngine", "OrvexEngine")
void EditModeAttribute::Bind(brisol::ClassBuilder<EditModeAttribute>&) {}

BRISOL_REGISTER(AssemblyIsEditorAssembly, "OrvexEngine", "OrvexEngine")
void AssemblyIsEditorAssembly::Bind(brisol::ClassBuilder<AssemblyIsEditorAssembly>&) {}

BRISOL_REGISTER(SingleComponentAttribute, "OrvexEngine", "OrvexEngine")
void SingleComponentAttribute::Bind(brisol::ClassBuilder<SingleComponentAttribute>&) {}

BRISOL_REGISTER(RequiredComponentsAttribute, "OrvexEngine", "OrvexEngine")
void RequiredComponentsAttribute::Bind(brisol::ClassBuilder<RequiredComponentsAttribute>& c)
{
    // AttributeHelperEngine reads these three slots directly. RequireComponents fills them through
    // the base constructor, passing null for each type left out: RequireComponents<A, B> sets A, B
    // and null.
    c.Field("m_Type0", &RequiredComponentsAttribute::m_Type0);
    c.Field("m_Type1", &RequiredComponentsAttribute::m_Type1);
    c.Field("m_Type2", &RequiredComponentsAttribute::m_Type2);
    c.Method<&RequiredComponentsAttribute::ctor>(".ctor");
}

} // namespace OrvexEngine

namespace OrvexEngine::Serialization
{

// This class lives in the nested Serialization namespace, so its registered namespace differs from
// that of the attributes above.
BRISOL_REGISTER(FormerlySerializedAsAttribute, "OrvexEngine", "OrvexEngine.Serialization")
void FormerlySerializedAsAttribute::Bind(brisol::ClassBuilder<FormerlySerializedAsAttribute>& c)
{
    // The field is private to scripts although public in C++; get_oldName is the bound way to read
    // it.
    c.Field("m_oldName", &FormerlySerializedAsAttribute::m_oldName, brisol::kFieldPrivate);
    c.Method<&FormerlySerializedAsAttribute::ctor>(".ctor");
    c.Method<&FormerlySerializedAsAttribute::get_oldName>("get_oldName");
}

} // namespace OrvexEngine::Serialization
