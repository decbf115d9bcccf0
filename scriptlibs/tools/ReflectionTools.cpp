/*
 * Looks up fields by walking from a class up through its parents, so the most derived class's
 * fields come first and a search by type stops at the nearest match.
 */
#include "scriptlibs/tools/ReflectionTools.h"

#include "platform/brisol/Exception.h"

namespace ScriptLibs::ReflectionTools
{

std::vector<const brisol::Field*> InstanceFields(const brisol::Class* klass)
{
    std::vector<const brisol::Field*> fields;
    // A null class skips the loop and gives an empty list.
    for (const brisol::Class* owner = klass; owner != nullptr; owner = owner->GetParent())
    {
        for (const brisol::Field& field : owner->GetFields())
        {
            if ((field.flags & brisol::kFieldStatic) != 0)
                continue;
            const bool inherited = owner != klass;
            // The access bits hold one value, not separate flags, so they are masked out and
            // compared whole.
            if (inherited && (field.flags & brisol::kFieldAccessMask) == brisol::kFieldPrivate)
                continue;
            fields.push_back(&field);
        }
    }
    return fields;
}

const brisol::Field* FindFieldOfClass(const brisol::Ref<brisol::Object>& object, const brisol::Class* type)
{
    if (!object)
        brisol::RaiseNullReference();
    for (const brisol::Field* field : InstanceFields(object->GetClass()))
    {
        if (field->type == type)
            return field;
    }
    return nullptr;
}

} // namespace ScriptLibs::ReflectionTools
