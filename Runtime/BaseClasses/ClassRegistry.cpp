/*
 * Keeps the engine's class records and answers questions about them by id, by name and by
 * ancestry. RegisterEngineClass first collects callbacks per class id; BuildClassDerivationMatrix
 * then runs the register callbacks and turns the base links of the records into bit tables. The
 * init, post-init and cleanup passes walk the same callback entries in ascending class id. All
 * state is in file-level tables that are created on demand and used without a lock. Cleanup
 * callbacks have to run before DestroyClassRegistryTables, which drops the entries they are read
 * from.
 */
#include "Runtime/BaseClasses/ClassRegistry.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <cstring>
#include <functional>
#include <map>
#include <new>

// Stays 0 until the matrix is built, so IsClassRegistered and CollectDerivedClassIDs find nothing
// before that, even for classes that already have a record.
int32_t g_ClassCount = 0;
// Borrowed pointer into s_DerivationMatrix, so it has to be set again after each rebuild and
// cleared before that table is deleted.
const uint32_t* g_ClassDerivationMatrix = nullptr;

namespace
{
struct ClassRegistrationEntry
{
    ClassCallbackFunction registerFunction = nullptr;
    ClassCallbackFunction init = nullptr;
    ClassCallbackFunction postInit = nullptr;
    ClassCallbackFunction cleanup = nullptr;

    // An entry with all four callbacks null counts as free, which is how the unused ids between
    // registered ones are told apart.
    bool IsEmpty() const
    {
        return registerFunction == nullptr && init == nullptr && postInit == nullptr && cleanup == nullptr;
    }
};

// Compares the characters, not the pointers, so a lookup works with a name from any buffer.
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using ClassRecords =
    std::map<int32_t, ClassRTTI, std::less<int32_t>, LabelledAllocator<std::pair<const int32_t, ClassRTTI>>>;
using ClassNames =
    std::map<const char*, int32_t, NameLess, LabelledAllocator<std::pair<const char* const, int32_t>>>;
using Entries = dynamic_array<ClassRegistrationEntry>;
using Bits = dynamic_array<uint32_t>;

Entries* s_Entries = nullptr;
ClassRecords* s_Records = nullptr;
ClassNames* s_Names = nullptr;
Bits* s_RegisteredClasses = nullptr;
Bits* s_DerivationMatrix = nullptr;

// The label given to the allocation is for the table object itself; the label among the arguments
// goes to the table's constructor. DeleteTable has to free with the same kMemBaseObject.
template <class T, class... Args>
T* NewTable(Args&&... args)
{
    void* memory = NewWithLabel(sizeof(T), kMemBaseObject, 16, "", __LINE__);
    return new (memory) T(std::forward<Args>(args)...);
}

// Takes the pointer by reference and nulls it, so a second call does nothing and the next use can
// create the table again.
template <class T>
void DeleteTable(T*& table)
{
    if (table == nullptr)
        return;
    table->~T();
    FreeWithLabel(table, kMemBaseObject);
    table = nullptr;
}

// The upper bits of the index pick the 32-bit word and the low five the bit in it: bit 327 is bit
// 7 of word 10. The range is not checked here.
bool TestBit(const Bits& bits, uint32_t bit)
{
    return ((bits[bit >> 5] >> (bit & 31)) & 1u) != 0;
}

void AssignBit(Bits& bits, uint32_t bit, bool value)
{
    const uint32_t mask = 1u << (bit & 31);
    bits[bit >> 5] = value ? (bits[bit >> 5] | mask) : (bits[bit >> 5] & ~mask);
}

// Rounds up to whole words, so 327 bits take 11. Clearing first keeps bits of an earlier build out
// of the new one.
void ResizeBits(Bits& bits, uint32_t bitCount)
{
    bits.clear();
    bits.resize_with_value((bitCount + 31) / 32, 0u);
}

// Runs one kind of callback over the entries; the array is read again after
// each call, since a callback may register further classes.
void RunCallbacks(ClassCallbackFunction ClassRegistrationEntry::*which)
{
    for (size_t i = 0; s_Entries != nullptr && i < s_Entries->size(); ++i)
    {
        if (ClassCallbackFunction callback = (*s_Entries)[i].*which)
            callback();
    }
}
} // namespace

void CreateClassRegistryTables()
{
    if (s_Records != nullptr)
        return;
    s_Records = NewTable<ClassRecords>(LabelledAllocator<std::pair<const int32_t, ClassRTTI>>(kMemPermanent));
    s_Names = NewTable<ClassNames>(LabelledAllocator<std::pair<const char* const, int32_t>>(kMemPermanent));
    s_RegisteredClasses = NewTable<Bits>(kMemBaseObject);
    s_DerivationMatrix = NewTable<Bits>(kMemBaseObject);
}

void DestroyClassRegistryTables()
{
    g_ClassCount = 0;
    g_ClassDerivationMatrix = nullptr;
    DeleteTable(s_Records);
    DeleteTable(s_Names);
    DeleteTable(s_RegisteredClasses);
    DeleteTable(s_DerivationMatrix);
    DeleteTable(s_Entries);
}

void RegisterEngineClass(int32_t classID, ClassCallbackFunction registerFunction, ClassCallbackFunction init,
                         ClassCallbackFunction postInit, ClassCallbackFunction cleanup)
{
    if (classID < 0)
    {
        ReportLogMessage(FormatString("ClassID: %d cannot be registered.", classID).c_str(), 0, "", 0,
                         kLogModeError);
        return;
    }
    if (s_Entries == nullptr)
        s_Entries = NewTable<Entries>(kMemPermanent);
    // The array is indexed directly by class id, so registering id 20 first makes 21 slots, of
    // which 0 to 19 stay empty.
    if (static_cast<size_t>(classID) >= s_Entries->size())
        s_Entries->resize_with_value(static_cast<size_t>(classID) + 1, ClassRegistrationEntry());

    ClassRegistrationEntry& entry = (*s_Entries)[classID];
    if (!entry.IsEmpty())
    {
        ReportLogMessage(
            FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID).c_str(),
            0, "", 0, kLogModeOutOfMemory);
    }
    entry.registerFunction = registerFunction;
    entry.init = init;
    entry.postInit = postInit;
    entry.cleanup = cleanup;
}

// The first registration of an id wins; a repeated call returns that record unchanged, so the
// register callbacks can run again on a rebuild. The returned pointer stays valid until the tables
// are destroyed, because map nodes do not move. The name is kept as a pointer and must live as
// long as the tables.
const ClassRTTI* RegisterClassRTTI(int32_t classID, int32_t baseClassID, const char* name, int32_t size,
                                   ObjectFactoryFunction factory, bool isAbstract)
{
    if (s_Records == nullptr)
        CreateClassRegistryTables();
    ClassRecords::iterator existing = s_Records->find(classID);
    if (existing != s_Records->end())
        return &existing->second;

    ClassRTTI& record = (*s_Records)[classID];
    // The base is looked up now and not later, so it must already be registered; otherwise the
    // link is null and the ancestry ends at this class. A root passes kNoClassID, which has no
    // record.
    record.base = ClassIDToRTTI(baseClassID);
    record.factory = factory;
    record.classID = classID;
    record.className = name;
    record.size = size;
    record.isAbstract = isAbstract;
    (*s_Names)[name] = classID;
    return &record;
}

const ClassRTTI* ClassIDToRTTI(int32_t classID)
{
    if (s_Records == nullptr)
        return nullptr;
    ClassRecords::const_iterator found = s_Records->find(classID);
    return found != s_Records->end() ? &found->second : nullptr;
}

const char* ClassIDToName(int32_t classID)
{
    const ClassRTTI* record = ClassIDToRTTI(classID);
    return record != nullptr ? record->className : "";
}

int32_t ClassNameToClassID(const char* name)
{
    if (s_Names == nullptr || name == nullptr)
        return kNoClassID;
    ClassNames::const_iterator found = s_Names->find(name);
    return found != s_Names->end() ? found->second : kNoClassID;
}

int32_t ClassNameToClassID(const EngineString& name)
{
    // A name with an embedded zero byte names no class.
    if (std::strlen(name.c_str()) != name.size())
        return kNoClassID;
    return ClassNameToClassID(name.c_str());
}

// Answers 0 both for an unknown class and for one without a base, and 0 is also the id of Object.
int32_t GetBaseClassID(int32_t classID)
{
    const ClassRTTI* record = ClassIDToRTTI(classID);
    return record != nullptr && record->base != nullptr ? record->base->classID : 0;
}

bool IsClassRegistered(int32_t classID)
{
    if (s_RegisteredClasses == nullptr || s_RegisteredClasses->empty() || classID < 0 ||
        classID >= g_ClassCount)
        return false;
    return TestBit(*s_RegisteredClasses, static_cast<uint32_t>(classID));
}

void BuildClassDerivationMatrix()
{
    if (s_Records == nullptr)
        CreateClassRegistryTables();
    for (size_t i = 0; s_Entries != nullptr && i < s_Entries->size(); ++i)
    {
        if (ClassCallbackFunction registerFunction = (*s_Entries)[i].registerFunction)
            registerFunction();
    }

    // One row of width bits per derived class and one column per ancestor. For a class 4 with base
    // 2, bit 4 * 327 + 2 = 1310 is set.
    const uint32_t width = kClassIDTableWidth;
    ResizeBits(*s_DerivationMatrix, width * width);
    ResizeBits(*s_RegisteredClasses, width);
    for (uint32_t derived = 0; derived < width; ++derived)
    {
        const ClassRTTI* record = ClassIDToRTTI(static_cast<int32_t>(derived));
        AssignBit(*s_RegisteredClasses, derived, record != nullptr);
        // Starts at the class itself, so each registered class counts as derived from itself.
        for (const ClassRTTI* ancestor = record; ancestor != nullptr; ancestor = ancestor->base)
        {
            // An ancestor id beyond the width would land in another row: 330 in row 1 is bit 657,
            // which is column 3 of row 2.
            if (ancestor->classID >= 0 && ancestor->classID < kClassIDTableWidth)
                AssignBit(*s_DerivationMatrix, derived * width + static_cast<uint32_t>(ancestor->classID),
                          true);
        }
    }
    g_ClassCount = kClassIDTableWidth;
    g_ClassDerivationMatrix = s_DerivationMatrix->data();
}

// Appends in ascending id without clearing the output. The base itself is included if it is
// registered and passes the onlyConcrete filter.
void CollectDerivedClassIDs(int32_t baseClassID, dynamic_array<int32_t>& output, bool onlyConcrete)
{
    for (int32_t classID = 0; classID < g_ClassCount; ++classID)
    {
        if (!IsClassRegistered(classID) || !IsClassDerivedFrom(classID, baseClassID))
            continue;
        // The record cannot be null here, since the registered bit is set only for ids that have
        // one.
        if (onlyConcrete && ClassIDToRTTI(classID)->isAbstract)
            continue;
        output.push_back(classID);
    }
}

void RunClassInitCallbacks()
{
    RunCallbacks(&ClassRegistrationEntry::init);
}

void RunClassPostInitCallbacks()
{
    RunCallbacks(&ClassRegistrationEntry::postInit);
}

void RunClassCleanupCallbacks()
{
    RunCallbacks(&ClassRegistrationEntry::cleanup);
    // Only the callbacks are dropped; records, names and the matrix still answer queries until
    // DestroyClassRegistryTables.
    DeleteTable(s_Entries);
}
