#include "Runtime/Strings/CommonStringTable.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Strings/CommonStrings.h"

#include <array>
#include <atomic>
#include <cstring>
#include <new>

namespace
{
std::atomic<CommonStringTable*> s_CommonStringTable{nullptr};

// Every name, then the shared empty text, so an empty text is found too.
template <typename Visit>
void ForEachCommonString(Visit visit)
{
    const char* text = TypeTreeCommonStrings;
    for (size_t i = 0; i <= kCommonStringCount; ++i)
    {
        visit(text);
        text += std::strlen(text) + 1;
    }
}

void CreateCommonStringTable(void*)
{
    if (s_CommonStringTable.load(std::memory_order_acquire) != nullptr)
        return;
    void* memory =
        AllocateWithLabel(sizeof(CommonStringTable), 16, kMemString, kAllocateOptionNone, "", __LINE__);
    s_CommonStringTable.store(new (memory) CommonStringTable(), std::memory_order_release);
}

void DestroyCommonStringTable(void*)
{
    CommonStringTable* table = s_CommonStringTable.exchange(nullptr, std::memory_order_acq_rel);
    if (table == nullptr)
        return;
    table->~CommonStringTable();
    FreeWithLabel(table, kMemString);
}

// Order 0: constant strings made by later start-up callbacks find the table.
const bool s_Registered =
    (RegisterInitCleanupCallbacks(CreateCommonStringTable, DestroyCommonStringTable, 0, nullptr), true);
} // namespace

CommonStringTable::CommonStringTable()
{
    for (dynamic_array<Entry>& bucket : m_Buckets)
        bucket = dynamic_array<Entry>(kMemString);

    // Counting first lets every bucket take exactly the room it needs.
    uint32_t counts[kBucketCount] = {};
    ForEachCommonString([&](const char* text) { ++counts[Hash(text) % kBucketCount]; });
    for (uint32_t i = 0; i < kBucketCount; ++i)
        m_Buckets[i].reserve(counts[i]);
    ForEachCommonString(
        [&](const char* text)
        {
            const uint32_t hash = Hash(text);
            m_Buckets[hash % kBucketCount].push_back(Entry{hash, text});
        });
}

uint32_t CommonStringTable::Hash(const char* text)
{
    uint32_t hash = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        const uint32_t shifted =
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c))) + 16 * hash;
        // Folds the top nibble back into bits 4 to 7 and clears it.
        hash = shifted ^ ((shifted >> 28) * 0x10000010u);
    }
    return hash;
}

const char* CommonStringTable::Find(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    if (IsCommonStringPointer(text))
        return text;
    const uint32_t hash = Hash(text);
    for (const Entry& entry : m_Buckets[hash % kBucketCount])
    {
        if (entry.hash == hash && std::strcmp(entry.text, text) == 0)
            return entry.text;
    }
    return nullptr;
}

const CommonStringTable* GetCommonStringTable()
{
    return s_CommonStringTable.load(std::memory_order_acquire);
}

const char* FindCommonString(const char* text)
{
    if (const CommonStringTable* table = GetCommonStringTable())
        return table->Find(text);
    if (text == nullptr)
        return nullptr;
    if (IsCommonStringPointer(text))
        return text;
    // Where each name starts, found once: a program that never starts the
    // runtime may look up names by the million.
    static const std::array<const char*, kCommonStringCount + 1> s_Starts = []
    {
        std::array<const char*, kCommonStringCount + 1> starts{};
        size_t next = 0;
        ForEachCommonString([&](const char* common) { starts[next++] = common; });
        return starts;
    }();
    for (const char* common : s_Starts)
    {
        if (common[0] == text[0] && std::strcmp(common, text) == 0)
            return common;
    }
    return nullptr;
}
