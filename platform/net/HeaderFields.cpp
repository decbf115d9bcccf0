/*
 * Keeps header fields in a vector in first-set order and finds them through m_Index, which maps
 * each lower-cased name to a vector position. Set, Append and Remove change both together, so each
 * index entry must keep pointing at its own field.
 */
#include "platform/net/HeaderFields.h"

#include <algorithm>
#include <cctype>

namespace net
{
namespace
{
std::string LowerCase(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

std::string* HeaderFields::FindValue(const std::string& name)
{
    // The pointer reaches into m_Fields, so adding or removing a field can leave it dangling.
    const auto found = m_Index.find(LowerCase(name));
    return found != m_Index.end() ? &m_Fields[found->second].second : nullptr;
}

const std::string* HeaderFields::Find(const std::string& name) const
{
    return const_cast<HeaderFields*>(this)->FindValue(name);
}

void HeaderFields::Set(const std::string& name, const std::string& value)
{
    // The size before the insertion is the position a new field will take. A replaced field keeps
    // its place and the spelling it was first set with.
    const auto [position, added] = m_Index.try_emplace(LowerCase(name), m_Fields.size());
    if (added)
        m_Fields.emplace_back(name, value);
    else
        m_Fields[position->second].second = value;
}

void HeaderFields::Append(const std::string& name, const std::string& value)
{
    const auto [position, added] = m_Index.try_emplace(LowerCase(name), m_Fields.size());
    if (added)
    {
        m_Fields.emplace_back(name, value);
        return;
    }
    std::string& field = m_Fields[position->second].second;
    // The value may be this very field, which the separator would change.
    const size_t length = value.size();
    field.append(", ");
    // Appending a field "a" to itself gives "a, " first; the first 1 character is then added, for
    // "a, a".
    field.append(&value == &field ? field.substr(0, length) : value);
}

void HeaderFields::Remove(const std::string& name)
{
    const auto found = m_Index.find(LowerCase(name));
    if (found == m_Index.end())
        return;
    const size_t removed = found->second;
    m_Fields.erase(m_Fields.begin() + static_cast<std::ptrdiff_t>(removed));
    m_Index.erase(found);
    // Positions behind the gap move down: removing position 1 of three turns 2 into 1. This makes
    // Remove linear in the number of fields.
    for (auto& [lower, position] : m_Index)
    {
        if (position > removed)
            --position;
    }
}
} // namespace net
