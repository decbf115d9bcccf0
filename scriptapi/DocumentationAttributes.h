#pragma once

// Marker attributes that only the runtime's reflection creates: fields kept
// out of the inspector, members kept out of the documentation, and the
// default value a parameter documents.

#include "platform/brisol/Attribute.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace OrvexEngine
{

class HideInInspector : public brisol::Attribute
{
    BRISOL_CLASS(HideInInspector, brisol::Attribute)
};

class HiddenFromDocsAttribute : public brisol::Attribute
{
    BRISOL_CLASS(HiddenFromDocsAttribute, brisol::Attribute)
};

class DefaultValueAttribute : public brisol::Attribute
{
    BRISOL_CLASS(DefaultValueAttribute, brisol::Attribute)

public:
    void ctor(brisol::Ref<brisol::String> value) { m_Value = std::move(value); }

    brisol::Ref<brisol::Object> get_Value() const { return m_Value; }
    // Another DefaultValueAttribute (or derived) whose value equals this one's
    // by the value's own Equals; two null values are equal.
    bool Equals(brisol::Ref<brisol::Object> other);
    // The attribute's identity hash for a null value, else the value's hash.
    int32_t GetHashCode();

private:
    brisol::Ref<brisol::Object> m_Value;
};

} // namespace OrvexEngine
