/*
 * Answers component-rule questions by walking a script class and its bases and inspecting the
 * attributes that each class itself carries. ClassChain supplies the walk for all three queries.
 * Two of them only test whether an attribute is present, while the required-components query
 * constructs the attributes to read the types they hold.
 */
#include "scriptapi/AttributeHelperEngine.h"

#include "platform/brisol/Invoke.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/MonoBehaviour.h"

#include <vector>

namespace OrvexEngine
{

namespace
{

// The class and its bases, most derived first, stopping before the script
// behaviour base class.
std::vector<const brisol::Class*> ClassChain(const Ref<brisol::Type>& type)
{
    // A null type, or the script behaviour base class itself, gives an empty chain, so the queries
    // then answer null or false. A class outside that hierarchy is followed up to its root.
    std::vector<const brisol::Class*> chain;
    const brisol::Class* stop = MonoBehaviour::StaticClass();
    for (const brisol::Class* klass = type.IsNull() ? nullptr : type->GetRepresentedClass();
         klass != nullptr && klass != stop; klass = klass->GetParent())
        chain.push_back(klass);
    return chain;
}

bool CarriesOwnAttribute(const brisol::Class* klass, const brisol::Class* attributeClass)
{
    for (const brisol::Class* carried : klass->GetAttributes())
    {
        if (carried->IsSubclassOf(attributeClass, false))
            return true;
    }
    return false;
}

// The class's own attributes of that class, each made anew as its
// constructor describes it.
template <typename AttributeClass>
std::vector<Ref<AttributeClass>> OwnAttributes(const brisol::Class* klass)
{
    std::vector<Ref<AttributeClass>> attributes;
    for (const brisol::Class* carried : klass->GetAttributes())
    {
        // Testing for a subclass lets every RequireComponents instantiation count as a
        // RequiredComponentsAttribute, and it is also what makes the static_cast below valid.
        if (!carried->IsSubclassOf(AttributeClass::StaticClass(), false))
            continue;
        Ref<brisol::Object> attribute = brisol::NewObject(carried);
        // The constructor is what fills the type slots, so it must run before they are read. Its
        // exception comes back as a value and is raised again for the caller.
        Ref<brisol::Exception> raised = brisol::RunDefaultConstructor(attribute.Get());
        if (!raised.IsNull())
            brisol::Raise(raised);
        attributes.push_back(Ref<AttributeClass>(static_cast<AttributeClass*>(attribute.Get())));
    }
    return attributes;
}

Ref<brisol::Array> TypeArray(const std::vector<Ref<brisol::Type>>& types)
{
    Ref<brisol::Array> array = brisol::NewArray(brisol::Type::StaticClass(), types.size());
    for (size_t index = 0; index < types.size(); ++index)
        array->SetObject(index, types[index].Get());
    return array;
}

} // namespace

BRISOL_REGISTER(AttributeHelperEngine, "OrvexEngine", "OrvexEngine")
void AttributeHelperEngine::Bind(brisol::ClassBuilder<AttributeHelperEngine>& c)
{
    c.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
        "GetParentTypeDisallowingMultipleInclusion");
    c.Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents");
    c.Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript");
}

Ref<brisol::Type> AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(Ref<brisol::Type> type)
{
    const std::vector<const brisol::Class*> chain = ClassChain(type);
    // Walks from the most basic class down, so for a chain C, B, A where both A and C carry the
    // attribute, the answer is A.
    for (auto klass = chain.rbegin(); klass != chain.rend(); ++klass)
    {
        if (CarriesOwnAttribute(*klass, SingleComponentAttribute::StaticClass()))
            return brisol::Type::Of(*klass);
    }
    return nullptr;
}

Ref<brisol::Array> AttributeHelperEngine::GetRequiredComponents(Ref<brisol::Type> klass)
{
    const brisol::Class* stop = MonoBehaviour::StaticClass();
    bool found = false;
    std::vector<Ref<brisol::Type>> required;
    // Two result shapes are possible. A class directly below the script behaviour base with one
    // attribute (X, Y) gives X, Y, null, always three slots. If D requires X and its base B
    // requires Y, D fails the parent test and sets found, so B skips the shortcut and the result
    // is X, Y without nulls. Types named twice are kept twice.
    for (const brisol::Class* current : ClassChain(klass))
    {
        const std::vector<Ref<RequiredComponentsAttribute>> attributes =
            OwnAttributes<RequiredComponentsAttribute>(current);
        for (const Ref<RequiredComponentsAttribute>& attribute : attributes)
        {
            // The common case answers the attribute's three slots as they are.
            if (!found && attributes.size() == 1 && current->GetParent() == stop)
                return TypeArray({attribute->m_Type0, attribute->m_Type1, attribute->m_Type2});
            found = true;
            for (const Ref<brisol::Type>* type : {&attribute->m_Type0, &attribute->m_Type1, &attribute->m_Type2})
            {
                if (!type->IsNull())
                    required.push_back(*type);
            }
        }
    }
    // Null means that no class of the chain carries the attribute; an attribute with empty slots
    // still counts as found.
    return found ? TypeArray(required) : nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(Ref<brisol::Type> klass)
{
    for (const brisol::Class* current : ClassChain(klass))
    {
        if (CarriesOwnAttribute(current, EditModeAttribute::StaticClass()))
            return true;
    }
    return false;
}

} // namespace OrvexEngine
