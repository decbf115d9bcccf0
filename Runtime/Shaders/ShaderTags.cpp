#include "Runtime/Shaders/ShaderTags.h"

#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Threads/Mutex.h"

#include <deque>
#include <map>
#include <string>

namespace
{
struct TagTable
{
    std::map<std::string, int, std::less<>> ids;
    // A deque keeps every name's address stable while the table grows.
    std::deque<std::string> names;
};

TagTable& Table()
{
    static TagTable* table = new TagTable();
    return *table;
}
} // namespace

int GetShaderTagID(const char* name)
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    TagTable& table = Table();
    auto found = table.ids.find(std::string_view(name));
    if (found != table.ids.end())
        return found->second;
    int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(table.names.back(), id);
    return id;
}

const char* GetShaderTagName(int id)
{
    Mutex::AutoLock lock(GetPropertyNameTableMutex());
    TagTable& table = Table();
    if (id < 0 || id >= static_cast<int>(table.names.size()))
        return "";
    return table.names[static_cast<size_t>(id)].c_str();
}
