#pragma once
// Stands in for the header dictionaries of the platform's URL loading: field
// names compare without regard to case, and the fields keep the order in which
// they were first set, which is the order they are enumerated in.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace net
{
class HeaderFields
{
public:
    using Field = std::pair<std::string, std::string>;

    // Replaces the value of a field of that name, or appends the field.
    void Set(const std::string& name, const std::string& value);
    // A repeated field joins its values with ", ", as a received header does.
    void Append(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    // Null when there is no field of that name.
    const std::string* Find(const std::string& name) const;
    // The value to change in place (a folded line extends it), or null.
    std::string* FindValue(const std::string& name);

    bool empty() const { return m_Fields.empty(); }
    size_t size() const { return m_Fields.size(); }
    std::vector<Field>::const_iterator begin() const { return m_Fields.begin(); }
    std::vector<Field>::const_iterator end() const { return m_Fields.end(); }

private:
    std::vector<Field> m_Fields;
    // Lower-case name to the field's position, so a header of many fields is
    // read in linear time.
    std::unordered_map<std::string, size_t> m_Index;
};
} // namespace net
