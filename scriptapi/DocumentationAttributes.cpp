#include "scriptapi/DocumentationAttributes.h"

#include "platform/brisol/Equality.h"

namespace OrvexEngine
{

BRISOL_REGISTER(HideInInspector, "OrvexEngine", "OrvexEngine")
void HideInInspector::Bind(brisol::ClassBuilder<HideInInspector>&) {}

BRISOL_REGISTER(HiddenFromDocsAttribute, "OrvexEngine", "OrvexEngine.Internal")
void HiddenFromDocsAttribute::Bind(brisol::ClassBuilder<HiddenFromDocsAttribute>&) {}

BRISOL_REGISTER(DefaultValueAttribute, "OrvexEngine", "OrvexEngine.Internal")
void DefaultValueAttribute::Bind(brisol::ClassBuilder<DefaultValueAttribute>& c)
{
    c.Field("m_Value", &DefaultValueAttribute::m_Value, brisol::kFieldPrivate);
    c.Method<&DefaultValueAttribute::get_Value>("get_Value");
    c.Method<&DefaultValueAttribute::Equals>("Equals");
    c.Method<&DefaultValueAttribute::GetHashCode>("GetHashCode");
}

bool DefaultValueAttribute::Equals(brisol::Ref<brisol::Object> other)
{
    auto* attribute = dynamic_cast<DefaultValueAttribute*>(other.Get());
    if (attribute == nullptr)
        return false;
    if (m_Value.Get() == nullptr)
        return attribute->m_Value.Get() == nullptr;
    return brisol::ObjectEquals(m_Value.Get(), attribute->m_Value.Get());
}

int32_t DefaultValueAttribute::GetHashCode()
{
    const brisol::Object* hashed = m_Value.Get() != nullptr ? m_Value.Get() : this;
    return static_cast<int32_t>(brisol::ObjectHashCode(hashed));
}

} // namespace OrvexEngine
