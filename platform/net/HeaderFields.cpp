#include "platform/net/HeaderFields.h"

#include <algorithm>
#include <strings.h>

namespace net
{
std::string* HeaderFields::FindValue(const std::string& name)
{
    for (Field& field : m_Fields)
    {
        if (strcasecmp(field.first.c_str(), name.c_str()) == 0)
            return &field.second;
    }
    return nullptr;
}

const std::string* HeaderFields::Find(const std::string& name) const
{
    return const_cast<HeaderFields*>(this)->FindValue(name);
}

void HeaderFields::Set(const std::string& name, const std::string& value)
{
    if (std::string* existing = FindValue(name))
        *existing = value;
    else
        m_Fields.emplace_back(name, value);
}

void HeaderFields::Append(const std::string& name, const std::string& value)
{
    if (std::string* existing = FindValue(name))
        existing->append(", ").append(value);
    else
        m_Fields.emplace_back(name, value);
}

void HeaderFields::Remove(const std::string& name)
{
    std::erase_if(m_Fields,
                  [&](const Field& field) { return strcasecmp(field.first.c_str(), name.c_str()) == 0; });
}
} // namespace net
