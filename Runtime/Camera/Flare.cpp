/*
 * Links flare assets to the flare lookup: once the class has started, an instance id is tried as a
 * live Flare first and then handed to the lookup installed before, which CleanupClass puts back.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
// What was installed before the asset class started: it answers for ids that
// are no flare asset.
FlareLookup g_OuterLookup = nullptr;

const FlareDescription* FindFlare(int32_t instanceID)
{
    Object* object = FindLiveObject(instanceID);
    if (object != nullptr && object->IsDerivedFrom(ClassID::Flare))
        return &static_cast<Flare*>(object)->GetDescription();
    return g_OuterLookup != nullptr ? g_OuterLookup(instanceID) : nullptr;
}
} // namespace

void Flare::InitializeClass()
{
    // A second start would save FindFlare as its own fallback and recurse without end on unknown
    // ids.
    if (GetFlareLookup() == &FindFlare)
        return;
    g_OuterLookup = GetFlareLookup();
    SetFlareLookup(&FindFlare);
}

void Flare::CleanupClass()
{
    SetFlareLookup(g_OuterLookup);
    g_OuterLookup = nullptr;
}

ORVEX_IMPLEMENT_SERIALIZE(Flare)
