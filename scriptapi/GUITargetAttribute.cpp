#include "scriptapi/GUITargetAttribute.h"

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstring>

namespace OrvexEngine
{

namespace
{
// An instance method of the class (public or not) or a public one of its bases.
const brisol::Method* FindInstanceMethod(const brisol::Class* klass, const std::string& name)
{
    for (const brisol::Class* current = klass; current != nullptr; current = current->GetParent())
        for (const brisol::Method& method : current->GetMethods())
            if (!method.isStatic && name == method.name)
                return &method;
    return nullptr;
}
} // namespace

BRISOL_REGISTER(GUITargetAttribute, "OrvexEngine", "OrvexEngine")
void GUITargetAttribute::Bind(brisol::ClassBuilder<GUITargetAttribute>& c)
{
    c.Field("displayMask", &GUITargetAttribute::displayMask);
    c.Method<&GUITargetAttribute::GetGUITargetAttrValue>("GetGUITargetAttrValue");
}

int32_t GUITargetAttribute::GetGUITargetAttrValue(brisol::Ref<brisol::Type> type,
                                                  brisol::Ref<brisol::String> methodName)
{
    if (type.IsNull())
        brisol::RaiseNullReference();
    const brisol::Method* method =
        FindInstanceMethod(type->GetRepresentedClass(), brisol::StringToUTF8(methodName.Get()));
    if (method == nullptr)
        return -1;
    // The carried attributes are made anew from their classes: a mask comes
    // from the constructor of the class that carries it.
    for (const brisol::Class* attribute : method->attributes)
    {
        if (!ScriptingClassIsSubclassOf(attribute, GUITargetAttribute::StaticClass(), false))
            continue;
        ScriptingObjectRef made = ScriptingObjectNew(attribute);
        if (made.IsNull() || !ScriptingObjectRunDefaultConstructor(made.Get()).IsNull())
            continue;
        return static_cast<GUITargetAttribute*>(made.Get())->displayMask;
    }
    return -1;
}

} // namespace OrvexEngine
