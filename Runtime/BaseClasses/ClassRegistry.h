#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Object;

// How an object is being created; see Object::Produce.
enum ObjectCreationMode : int32_t
{
    kCreateObjectDefault = 0,
    kCreateObjectFromNonMainThread = 1, // made on a loading thread, registered later
    kCreateObjectDefaultNoLock = 2,     // the caller already holds the object mutex
};

// Allocates an object of one class under the label and runs its constructor,
// without registering it. Null for abstract classes.
using ObjectFactoryFunction = Object* (*)(MemLabelId label, ObjectCreationMode mode);
using ClassCallbackFunction = void (*)();

// The record of one registered class.
struct ClassRTTI
{
    const ClassRTTI* base = nullptr; // null for a root
    ObjectFactoryFunction factory = nullptr;
    int32_t classID = kNoClassID;
    const char* className = "";
    int32_t size = 0;
    bool isAbstract = false;
};

// Engine start-up registers each class once by id with its register function
// (which registers the class record, its bases first) and up to three
// callbacks. A second registration of an id reports an error and replaces the
// first.
void RegisterEngineClass(int32_t classID, ClassCallbackFunction registerFunction, ClassCallbackFunction init,
                         ClassCallbackFunction postInit, ClassCallbackFunction cleanup);

// Adds the record of a class; a class id that already has one keeps it. An
// unregistered base (or kNoClassID) makes the class a root. `name` must be a
// static text.
const ClassRTTI* RegisterClassRTTI(int32_t classID, int32_t baseClassID, const char* name, int32_t size,
                                   ObjectFactoryFunction factory, bool isAbstract);

const ClassRTTI* ClassIDToRTTI(int32_t classID);
// The empty text for a class id without a record.
const char* ClassIDToName(int32_t classID);
// Exact, case-sensitive match; kNoClassID when no class has that name.
int32_t ClassNameToClassID(const char* name);
int32_t ClassNameToClassID(const EngineString& name);
// The base's class id, 0 for a root or an unregistered class id.
int32_t GetBaseClassID(int32_t classID);

// Runs every registered register function in ascending class-id order, then
// builds the registered-class set and the derivation table.
void BuildClassDerivationMatrix();
// Appends, in ascending order, every registered class id derived from the base
// (the base included), leaving out abstract classes when asked.
void CollectDerivedClassIDs(int32_t baseClassID, dynamic_array<int32_t>& output, bool onlyConcrete);
bool IsClassRegistered(int32_t classID);

// Each runs the non-null callbacks in ascending class-id order. The cleanup
// run also frees the registration entries.
void RunClassInitCallbacks();
void RunClassPostInitCallbacks();
void RunClassCleanupCallbacks();

// The derivation table as the inlined test reads it: kClassIDTableWidth rows
// of kClassIDTableWidth bits, bit (derived * width + base). Both are zero
// until the table is built.
extern int32_t g_ClassCount;
extern const uint32_t* g_ClassDerivationMatrix;

// True when `derived` is `base` or has it among its ancestors. Ids outside the
// table (kNoClassID among them) are never derived from anything.
inline bool IsClassDerivedFrom(int32_t derived, int32_t base)
{
    const uint32_t count = static_cast<uint32_t>(g_ClassCount);
    if (static_cast<uint32_t>(derived) >= count || static_cast<uint32_t>(base) >= count)
        return false;
    const uint32_t bit = static_cast<uint32_t>(derived) * count + static_cast<uint32_t>(base);
    return ((g_ClassDerivationMatrix[bit >> 5] >> (bit & 31)) & 1u) != 0;
}

// Created and freed with the object tables (run-time start-up and cleanup).
void CreateClassRegistryTables();
void DestroyClassRegistryTables();
