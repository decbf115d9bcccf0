#include "Runtime/Serialize/FastPropertyName.h"

#include "Runtime/Threads/Mutex.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace
{
// Names are read on the loading thread as well as the main thread.
struct PropertyNameTable
{
    Mutex mutex;
    std::deque<std::string> names; // by id; a deque never moves its strings
    std::unordered_map<std::string_view, int32_t> ids;
};

PropertyNameTable& GetPropertyNameTable()
{
    static PropertyNameTable table;
    return table;
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    PropertyNameTable& table = GetPropertyNameTable();
    Mutex::AutoLock lock(table.mutex);
    const auto found = table.ids.find(std::string_view(name));
    if (found != table.ids.end())
    {
        index = found->second;
        return;
    }
    index = static_cast<int32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string_view(table.names.back()), index);
}

const char* FastPropertyName::GetName() const
{
    if (index == kInvalidIndex)
        return "";
    PropertyNameTable& table = GetPropertyNameTable();
    Mutex::AutoLock lock(table.mutex);
    return static_cast<size_t>(index) < table.names.size() ? table.names[index].c_str() : "";
}
