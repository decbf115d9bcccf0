/*
 * Hashes curve names into GenericBindings and later resolves those to a BoundCurve that can be
 * read and written. Register fills one handler slot per custom type; CreateGenericBinding offers a
 * name to the matching handlers, and the custom type it records decides which path Bind or
 * BindPPtr takes. Plain fields go through lazily built offset tables, one per native class id and
 * one per script class. The free functions at the end then use the BoundCurve alone, switching on
 * its kind and falling back to its handler.
 */
#include "Runtime/Animation/Binding/GenericBindingRegistry.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <string>

namespace
{
RuntimeStatic<GenericBindingRegistry> s_Registry(kMemAnimation, 16, "Animation", "GenericBindingRegistry",
                                                 kRuntimeStaticConstructOnFirstUse, 0);

uint32_t Crc32Of(std::string_view text)
{
    return Crc32Finish(Crc32Update(Crc32Begin(), text.data(), text.size()));
}

void ClearRegistryScriptTables()
{
    if (GenericBindingRegistry* registry = s_Registry.Get())
        registry->ClearScriptTables();
}

bool AboveActivityThreshold(float value)
{
    // Magnitudes up to 0.001 count as off, so 0.0005 is false while -0.5 is true. NaN fails both
    // tests and is false.
    return value > 0.001f || value < -0.001f;
}

// The behaviour on the game object whose script is the MonoScript with this
// instance id; null when the id names no script.
MonoBehaviour* FindBehaviourWithScript(GameObject& gameObject, int32_t scriptInstanceID)
{
    const Object* script = FindLiveObject(scriptInstanceID);
    if (script == nullptr || !script->IsDerivedFrom(ClassID::MonoScript))
        return nullptr;
    // When several behaviours run the same script, the first in component order is the one bound.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (!component.IsDerivedFrom(ClassID::MonoBehaviour))
            continue;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
        if (behaviour.GetScript().GetInstanceID() == scriptInstanceID)
            return &behaviour;
    }
    return nullptr;
}

// The value type code of a table entry for the kind of curve bound, or -1.
int32_t ValueTypeOfEntry(const PropertyBindingEntry& entry, bool isPPtrCurve)
{
    // An object curve fits just a reference field, and the answer is then the class id the field
    // accepts. A float curve fits bool and float fields; any other pairing is -1.
    if (isPPtrCurve)
        return entry.kind == kBoundCurveScriptObjectReference ? entry.referencedClassID : -1;
    if (entry.kind == kBoundCurveBool)
        return kBindValueTypeBool;
    if (entry.kind == kBoundCurveFloat)
        return kBindValueTypeFloat;
    return -1;
}

int32_t FillFromEntry(const PropertyBindingTable* table, uint32_t attribute, uint8_t* base, Object& owner,
                      bool isPPtrCurve, BoundCurve& out)
{
    // The entry's offset is added to `base`, so the caller must pass the same origin the table was
    // measured from: the native object for BuildNative tables, the script instance for BuildScript
    // ones.
    const PropertyBindingEntry* entry = table->Find(attribute);
    if (entry == nullptr)
    {
        out.kind = kBoundCurveUnbound;
        return -1;
    }
    out = BoundCurve{base + entry->offset, entry->kind, nullptr, &owner, entry->referencedClassID};
    const int32_t valueType = ValueTypeOfEntry(*entry, isPPtrCurve);
    // The field exists but does not suit the curve type, so the target just filled in is wiped and
    // the caller cannot write through it.
    if (valueType == -1)
        out = BoundCurve{};
    return valueType;
}

brisol::Ref<brisol::Object>& ReferenceField(const BoundCurve& bound)
{
    return *static_cast<brisol::Ref<brisol::Object>*>(bound.target);
}
} // namespace

// The hash is made with the same function CreateGenericBinding uses for attributes, which is what
// lets Bind compare the two directly.
GenericBindingRegistry::GenericBindingRegistry() : m_IsActiveHash(Crc32Of("m_IsActive"))
{
    // Paired with the Unregister in the destructor, so the callback is not left registered once
    // the registry is gone.
    GetGlobalCallbacks().animationAndAudioManagers.Register(&ClearRegistryScriptTables);
}

GenericBindingRegistry::~GenericBindingRegistry()
{
    GetGlobalCallbacks().animationAndAudioManagers.Unregister(&ClearRegistryScriptTables);
}

GenericBindingRegistry& GetGenericBindingRegistry()
{
    return s_Registry.EnsureConstructed();
}

void GenericBindingRegistry::Register(int32_t classID, int32_t customType, IAnimationBinding* binding)
{
    // Both ids later serve as array indexes, the custom type into m_Interfaces and the class id
    // into m_NativeTables, hence the check of both ends.
    if (customType < 0 || customType >= kCustomTypeCount || classID < 0 || classID >= kClassIDCount)
    {
        const std::string message = "Animation binding of custom type " + std::to_string(customType) +
                                    " for class " + std::to_string(classID) +
                                    " is out of range and was ignored";
        ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError);
        return;
    }
    // A repeated pair is not stored twice, otherwise CreateGenericBinding would ask the same
    // handler again for one name.
    const bool known = std::any_of(m_Registrations.begin(), m_Registrations.end(), [&](const Registration& r) {
        return r.classID == classID && r.customType == customType;
    });
    if (!known)
        m_Registrations.push_back({classID, customType});
    // There is one slot per custom type, not per class: registering type 5 for a second class with
    // another handler switches the first class to that handler too. The pointer is not owned and
    // must stay valid until it is unregistered or replaced.
    m_Interfaces[static_cast<size_t>(customType)] = binding;
}

void GenericBindingRegistry::Unregister(int32_t customType, IAnimationBinding* binding)
{
    // Comparing the pointer means a handler that has already been replaced cannot remove its
    // successor.
    if (customType < 0 || customType >= kCustomTypeCount || m_Interfaces[static_cast<size_t>(customType)] != binding)
        return;
    m_Interfaces[static_cast<size_t>(customType)] = nullptr;
    std::erase_if(m_Registrations, [&](const Registration& r) { return r.customType == customType; });
}

void GenericBindingRegistry::CreateGenericBinding(std::string_view path, int32_t classID,
                                                  int32_t scriptInstanceID, std::string_view attribute,
                                                  bool isPPtrCurve, GenericBinding& out) const
{
    // The fields are filled before any handler is asked, because GenerateBinding receives `out`
    // and may change what it finds there.
    out.path = Crc32Of(path);
    out.attribute = Crc32Of(attribute);
    out.script = scriptInstanceID;
    out.classID = static_cast<uint16_t>(classID);
    out.customType = 0;
    out.isPPtrCurve = isPPtrCurve ? 1 : 0;
    // Handlers are asked in registration order and the first to accept wins. If none accepts, the
    // custom type stays 0 and Bind treats the binding as a plain field.
    for (const Registration& registration : m_Registrations)
    {
        if (!IsClassDerivedFrom(classID, registration.classID))
            continue;
        const IAnimationBinding* binding = m_Interfaces[static_cast<size_t>(registration.customType)];
        if (binding != nullptr && binding->GenerateBinding(attribute, isPPtrCurve, out))
        {
            out.customType = static_cast<uint8_t>(registration.customType);
            return;
        }
    }
}

int32_t GenericBindingRegistry::Bind(const GenericBinding& binding, Transform& target, BoundCurve& out)
{
    if (binding.customType != 0)
        return BindCustom(binding, target, out);
    if (binding.classID == ClassID::MonoBehaviour)
        return BindScriptField(binding, target, false, out);
    // Answers a type without touching `out`, so a caller must not read or write through the
    // BoundCurve for this class.
    if (binding.classID == ClassID::Animator)
        return kBindValueTypeFloat;
    if (binding.classID == ClassID::GameObject)
    {
        // The animated root's own game object is never bound: an animation
        // must not deactivate the object it runs on.
        if (binding.attribute != m_IsActiveHash || binding.path == 0)
            return -1;
        out = BoundCurve{nullptr, kBoundCurveGameObjectActive, nullptr, target.GetGameObjectPtr()};
        return kBindValueTypeBool;
    }
    return BindNativeField(binding, target, false, out);
}

int32_t GenericBindingRegistry::BindPPtr(const GenericBinding& binding, Transform& target, BoundCurve& out)
{
    if (binding.customType != 0)
        return BindCustom(binding, target, out);
    if (binding.classID == ClassID::MonoBehaviour)
        return BindScriptField(binding, target, true, out);
    // Object curves on native components are bound through a custom handler or not at all.
    return -1;
}

int32_t GenericBindingRegistry::BindCustom(const GenericBinding& binding, Transform& target, BoundCurve& out)
{
    GameObject* gameObject = target.GetGameObjectPtr();
    if (gameObject == nullptr)
        return -1;
    // A script is matched by its MonoScript id, since behaviours share one class id; other
    // components are found by class, derived classes included.
    Object* component = binding.classID == ClassID::MonoBehaviour
                            ? FindBehaviourWithScript(*gameObject, binding.script)
                            : static_cast<Object*>(gameObject->QueryComponentDerivedFrom(binding.classID));
    if (component == nullptr || binding.customType >= kCustomTypeCount)
        return -1;
    // The slot is null when the type was unregistered after the binding was made.
    IAnimationBinding* handler = m_Interfaces[binding.customType];
    if (handler == nullptr)
        return -1;
    // Handler and component are set first, so BindValue starts from a complete record and needs to
    // change just what is particular to it. Its return value is the value type code or the
    // failure.
    out = BoundCurve{nullptr, binding.customType, handler, component};
    return handler->BindValue(*component, binding, out);
}

int32_t GenericBindingRegistry::BindNativeField(const GenericBinding& binding, Transform& target,
                                                bool isPPtrCurve, BoundCurve& out)
{
    GameObject* gameObject = target.GetGameObjectPtr();
    Component* component =
        gameObject != nullptr ? gameObject->QueryComponentDerivedFrom(binding.classID) : nullptr;
    if (component == nullptr || binding.classID >= kClassIDCount)
        return -1;
    // Built from the first component bound under this class id and kept as long as the registry;
    // ClearScriptTables leaves these alone. The range check above must come before this indexing.
    std::unique_ptr<PropertyBindingTable>& table = m_NativeTables[binding.classID];
    if (table == nullptr)
        table = PropertyBindingTable::BuildNative(*component);
    // Measured from the object's own address, which type trees record from.
    uint8_t* base = reinterpret_cast<uint8_t*>(static_cast<Object*>(component));
    return FillFromEntry(table.get(), binding.attribute, base, *component, isPPtrCurve, out);
}

int32_t GenericBindingRegistry::BindScriptField(const GenericBinding& binding, Transform& target,
                                                bool isPPtrCurve, BoundCurve& out)
{
    GameObject* gameObject = target.GetGameObjectPtr();
    MonoBehaviour* behaviour =
        gameObject != nullptr ? FindBehaviourWithScript(*gameObject, binding.script) : nullptr;
    brisol::Object* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    // Without a live script instance there is no memory to point into, so the curve is marked
    // unbound.
    if (instance == nullptr)
    {
        out.kind = kBoundCurveUnbound;
        return -1;
    }
    const ScriptingClassPtr scriptClass = behaviour->GetClass();
    PropertyBindingTable* table = nullptr;
    // Tables are looked up by script class, so behaviours of one class share a table. One is added
    // only after this search fails, which keeps the classes distinct.
    for (const std::unique_ptr<PropertyBindingTable>& candidate : m_ScriptTables)
        if (candidate->GetOwner() == scriptClass)
            table = candidate.get();
    if (table == nullptr)
    {
        m_ScriptTables.push_back(PropertyBindingTable::BuildScript(*behaviour));
        table = m_ScriptTables.back().get();
    }
    // The field address lies inside the script instance while the owner recorded is the behaviour,
    // so the bound pointer holds only while that instance does.
    return FillFromEntry(table, binding.attribute, reinterpret_cast<uint8_t*>(instance), *behaviour,
                         isPPtrCurve, out);
}

float GetBoundFloatValue(const BoundCurve& bound)
{
    switch (bound.kind)
    {
    case kBoundCurveFloat:
        return *static_cast<const float*>(bound.target);
    case kBoundCurveBool:
        return *static_cast<const uint8_t*>(bound.target) != 0 ? 1.0f : 0.0f;
    case kBoundCurveGameObjectActive:
        return static_cast<GameObject*>(bound.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    // Any kind not listed is taken for a custom one and goes through its handler, so `binding`
    // must be set: an unbound curve must not be passed in.
    default:
        return bound.binding->GetFloatValue(bound);
    }
}

bool SetBoundFloatValue(const BoundCurve& bound, float value)
{
    switch (bound.kind)
    {
    case kBoundCurveGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(AboveActivityThreshold(value));
        // False here and in the custom case says nothing about whether the state changed; only the
        // two plain field kinds report that.
        return false;
    case kBoundCurveBool:
    {
        uint8_t& field = *static_cast<uint8_t*>(bound.target);
        // The curve value is reduced to 0 or 1 before comparing: a field at 1 given 0.5 stays 1
        // and reports no change.
        const uint8_t stored = AboveActivityThreshold(value) ? 1 : 0;
        const bool changed = field != stored;
        field = stored;
        return changed;
    }
    case kBoundCurveFloat:
    {
        float& field = *static_cast<float*>(bound.target);
        // An exact comparison, so the smallest difference counts as a change, and NaN does so on
        // every write.
        const bool changed = field != value;
        field = value;
        return changed;
    }
    default:
        bound.binding->SetFloatValue(bound, value);
        return false;
    }
}

int32_t GetBoundPPtrValue(const BoundCurve& bound)
{
    if (bound.kind != kBoundCurveScriptObjectReference)
        return bound.binding->GetPPtrValue(bound);
    return ScriptingObjectGetInstanceID(ReferenceField(bound).Get());
}

bool SetBoundPPtrValue(const BoundCurve& bound, int32_t instanceID)
{
    if (bound.kind != kBoundCurveScriptObjectReference)
    {
        bound.binding->SetPPtrValue(bound, instanceID);
        return false;
    }
    Object* object = FindLiveObject(instanceID);
    // Starts as null and stays so when the id names no live object or one of the wrong class; the
    // field is then cleared rather than left at its old value.
    brisol::Ref<brisol::Object> value;
    if (object != nullptr && object->IsDerivedFrom(bound.referencedClassID))
    {
        // An existing wrapper is reused, so the identity comparison below sees the same object as
        // unchanged.
        if (brisol::Object* cached = static_cast<brisol::Object*>(object->GetCachedScriptingObject()))
            value = cached;
        else
            value = ScriptingWrapperFor(object);
    }
    brisol::Ref<brisol::Object>& field = ReferenceField(bound);
    // Must be worked out before the move, which hands the new reference over to the field.
    const bool changed = field.Get() != value.Get();
    field = std::move(value);
    return changed;
}
