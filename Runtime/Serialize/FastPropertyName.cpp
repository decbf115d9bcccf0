/*
 * Turns property names into integer ids and back through one process-wide table. Init first
 * searches the lock-free index; on a miss it takes the mutex and InternLocked searches again, then
 * assigns an id. Names of built-in vectors, matrices and textures get a tagged table index, and
 * other names get the next free number. GetName reverses this by looking at the tag. The table is
 * created by whichever comes first, the registered start-up callback or a call that needs it.
 */
#include "Runtime/Serialize/FastPropertyName.h"

#include "Runtime/Files/Crc32.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Serialize/BuiltinPropertyNames.h"
#include "Runtime/Serialize/PropertyNameIndex.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <atomic>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// Orders keys by their text, so a caller's temporary string finds the stored copy at another
// address.
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

// Every interned name, ordinary and built-in, with the id it was given. The
// strings are owned copies under the shader label; ids stay valid for the
// process, so the texts are freed only with the whole table.
struct PropertyNameTable
{
    BuiltinNameTables builtins = BuildBuiltinNameTables();
    std::map<const char*, int32_t, NameLess, LabelledAllocator<std::pair<const char* const, int32_t>>> ids{
        LabelledAllocator<std::pair<const char* const, int32_t>>(kMemShader)};
    std::vector<const char*, LabelledAllocator<const char*>> ordinaryNames{
        LabelledAllocator<const char*>(kMemShader)};
    // The same names for lookups without the lock: most interning finds a
    // name that is already known.
    PropertyNameIndex index;

    ~PropertyNameTable()
    {
        // The pointers in ordinaryNames are the same copies that key the map, so freeing the map's
        // keys covers them too.
        for (const auto& entry : ids)
            FreeWithLabel(const_cast<char*>(entry.first), kMemShader);
    }
};

Mutex& NameTableMutex()
{
    // A function-local static is constructed on first call, so static initialisers of other units
    // can lock it whatever order they run in.
    static Mutex mutex;
    return mutex;
}

// Guarded by NameTableMutex. Built on first use, so names interned by other
// units' static initialisers (before start-up runs) get their ids at once
// rather than through a slot written later, which a short-lived name would no
// longer own.
// Readers of the lock-free index load it without the lock.
std::atomic<PropertyNameTable*> g_Table{nullptr};

PropertyNameTable& TableLocked()
{
    // Relaxed loads are enough here because the caller holds the mutex.
    if (g_Table.load(std::memory_order_relaxed) == nullptr)
    {
        void* memory =
            NewWithLabel(sizeof(PropertyNameTable), kMemShader, alignof(PropertyNameTable), "", __LINE__);
        // The release store pairs with the acquire load in Init: a thread that sees the pointer
        // without the lock also sees the constructed table behind it.
        g_Table.store(new (memory) PropertyNameTable(), std::memory_order_release);
    }
    return *g_Table.load(std::memory_order_relaxed);
}

char* CopyName(const char* name)
{
    const size_t length = strlen(name);
    char* copy = static_cast<char*>(NewWithLabel(length + 1, kMemShader, 1, "", __LINE__));
    memcpy(copy, name, length + 1);
    return copy;
}

// The caller must hold NameTableMutex. The map is searched again even after a miss in the index,
// since another thread may have added the name before this one got the lock.
int32_t InternLocked(const char* name)
{
    PropertyNameTable& table = TableLocked();
    const auto found = table.ids.find(name);
    if (found != table.ids.end())
        return found->second;

    int builtin = 0;
    int32_t id;
    // The groups are tried in a fixed order, so a name present in two of them takes the first tag.
    // Entry 5 of the vectors becomes 0x40000005. The legacyMatrices group is not consulted, so a
    // name found only there is numbered as an ordinary one.
    if (LookupBuiltinName(table.builtins.vectors, name, builtin))
        id = static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | static_cast<uint32_t>(builtin));
    else if (LookupBuiltinName(table.builtins.matrices, name, builtin))
        id = static_cast<int32_t>(FastPropertyName::kBuiltinMatrixTag | static_cast<uint32_t>(builtin));
    else if (LookupBuiltinName(table.builtins.textures, name, builtin))
        id = static_cast<int32_t>(FastPropertyName::kBuiltinTextureTag | static_cast<uint32_t>(builtin));
    else
        id = static_cast<int32_t>(table.ordinaryNames.size());

    char* copy = CopyName(name);
    // True just for ordinary names, whose id equals the current size; built-in ids have tag bits
    // set. Pushing the copy at that position is what lets GetName use the id as a subscript.
    if (id == static_cast<int32_t>(table.ordinaryNames.size()))
        table.ordinaryNames.push_back(copy);
    table.ids.emplace(copy, id);
    // Inserted last, once the id and the copied text are final, because threads may search the
    // index without the lock.
    table.index.Insert(copy, id);
    return id;
}

// The member pointer selects which group of the table to search, so the four public lookups share
// the locking and the build on first use.
bool LookupInGroup(std::vector<BuiltinNameEntry> BuiltinNameTables::*group, const char* name, int& index)
{
    Mutex::AutoLock lock(NameTableMutex());
    return LookupBuiltinName(TableLocked().builtins.*group, name, index);
}

void StaticInitializeCallback(void*)
{
    PropertyNamesStaticInitialize();
}
void StaticCleanupCallback(void*)
{
    PropertyNamesStaticCleanup();
}
// The comma expression makes the registration run as part of this constant's initialisation.
[[maybe_unused]] const bool s_Registered =
    (RegisterInitCleanupCallbacks(&StaticInitializeCallback, &StaticCleanupCallback, 0, nullptr), true);
} // namespace

Mutex& GetPropertyNameTableMutex()
{
    return NameTableMutex();
}

void FastPropertyName::Init(const char* name)
{
    if (const PropertyNameTable* table = g_Table.load(std::memory_order_acquire))
    {
        const int32_t known = table->index.Find(name);
        if (known != PropertyNameIndex::kNotFound)
        {
            index = known;
            return;
        }
    }
    Mutex::AutoLock lock(NameTableMutex());
    index = InternLocked(name);
}

const char* FastPropertyName::GetName() const
{
    const char* builtin = nullptr;
    switch (Tag())
    {
    case 0:
        break;
    case kBuiltinVectorTag:
        builtin = GetBuiltinVectorName(BuiltinIndex());
        break;
    case kBuiltinMatrixTag:
        builtin = GetBuiltinMatrixName(BuiltinIndex());
        break;
    default:
        // kInvalidIndex has all bits set and so carries the texture tag; it must be singled out
        // before its low bits are taken for a table index.
        builtin = index == kInvalidIndex ? nullptr : GetBuiltinTextureName(BuiltinIndex());
        break;
    }
    if (Tag() != 0)
        return builtin != nullptr ? builtin : "<noninit>";

    Mutex::AutoLock lock(NameTableMutex());
    const PropertyNameTable* table = g_Table.load(std::memory_order_relaxed);
    // An ordinary id has both top bits clear, so the cast cannot meet a negative number. The
    // returned text belongs to the table and lasts until PropertyNamesStaticCleanup.
    if (table == nullptr || static_cast<size_t>(index) >= table->ordinaryNames.size())
        return "<noninit>";
    return table->ordinaryNames[static_cast<size_t>(index)];
}

uint32_t ComputePropertyNameHash(const char* name)
{
    // The mask clears the top four bits: a checksum of 0xCBF43926 gives 0x0BF43926.
    return Crc32Finish(Crc32Update(Crc32Begin(), name, strlen(name))) & 0x0FFFFFFFu;
}

int32_t FindPropertyByHash(uint32_t hash)
{
    Mutex::AutoLock lock(NameTableMutex());
    int32_t result = FastPropertyName::kInvalidIndex;
    const PropertyNameTable* table = g_Table.load(std::memory_order_relaxed);
    if (table == nullptr)
        return result;
    // Hashes are not stored, so each call rehashes every interned name. The loop runs on after a
    // match, which is why the last name in order wins.
    for (const auto& entry : table->ids)
    {
        if (ComputePropertyNameHash(entry.first) == hash)
            result = entry.second;
    }
    return result;
}

bool LookupLegacyBuiltinMatrix(const char* name, int& index)
{
    return LookupInGroup(&BuiltinNameTables::legacyMatrices, name, index);
}
bool LookupBuiltinVector(const char* name, int& index)
{
    return LookupInGroup(&BuiltinNameTables::vectors, name, index);
}
bool LookupBuiltinMatrix(const char* name, int& index)
{
    return LookupInGroup(&BuiltinNameTables::matrices, name, index);
}
bool LookupBuiltinTexture(const char* name, int& index)
{
    return LookupInGroup(&BuiltinNameTables::textures, name, index);
}

void PropertyNamesStaticInitialize()
{
    Mutex::AutoLock lock(NameTableMutex());
    TableLocked();
}

void PropertyNamesStaticCleanup()
{
    Mutex::AutoLock lock(NameTableMutex());
    // After this, the next Init or lookup builds a new table whose ordinary ids start at 0 again,
    // so ids taken earlier must not be carried over.
    PropertyNameTable* table = g_Table.exchange(nullptr);
    if (table == nullptr)
        return;
    table->~PropertyNameTable();
    FreeWithLabel(table, kMemShader);
}
