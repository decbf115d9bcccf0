/*
 * Keeps the table that maps internal call names to native functions. RegisterInternalCalls fills
 * it from the macro list, and ResolveInternalCall searches it. The functions that read or change
 * the table take its one mutex first.
 */
#include "Runtime/Mono/InternalCallRegistry.h"

#include "Runtime/Mono/InternalCallList.h"
#include "Runtime/Threads/Mutex.h"

#include <cstring>
#include <map>
#include <string_view>

namespace
{

struct InternalCallTable
{
    Mutex mutex;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, ScriptingInternalCall, std::less<>> functions;
};

InternalCallTable& Table()
{
    // Never destroyed: wrappers may resolve while other statics are torn down.
    static InternalCallTable* table = new InternalCallTable();
    return *table;
}

// Takes no lock itself, so the caller must hold the table's mutex.
ScriptingInternalCall Find(InternalCallTable& table, std::string_view name)
{
    auto found = table.functions.find(name);
    return found == table.functions.end() ? nullptr : found->second;
}

} // namespace

void RegisterInternalCall(const char* name, ScriptingInternalCall function)
{
    if (name == nullptr)
        return;
    InternalCallTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    // Registering a name again replaces its earlier function.
    table.functions.insert_or_assign(std::string(name), function);
}

ScriptingInternalCall ResolveInternalCall(const char* fullName)
{
    if (fullName == nullptr)
        return nullptr;
    InternalCallTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const std::string_view name(fullName);
    // The full name goes first, so an entry registered with its parameter list wins over the bare
    // name.
    if (ScriptingInternalCall function = Find(table, name))
        return function;
    const size_t parameters = name.find('(');
    if (parameters == std::string_view::npos)
        return nullptr;
    // "A.B::Move(int)" is retried as "A.B::Move".
    return Find(table, name.substr(0, parameters));
}

std::vector<std::string> GetRegisteredInternalCallNames()
{
    InternalCallTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    // Names are copied under the lock, in the map's sorted order.
    std::vector<std::string> names;
    names.reserve(table.functions.size());
    for (const auto& entry : table.functions)
        names.push_back(entry.first);
    return names;
}

size_t GetRegisteredInternalCallCount()
{
    InternalCallTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    return table.functions.size();
}

void ClearInternalCalls()
{
    InternalCallTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    table.functions.clear();
}

void RegisterInternalCalls()
{
#define ORVEX_REGISTER_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    // Expands to one RegisterInternalCall per list entry, each locking separately.
    ORVEX_INTERNAL_CALLS(ORVEX_REGISTER_INTERNAL_CALL)
#undef ORVEX_REGISTER_INTERNAL_CALL
}
