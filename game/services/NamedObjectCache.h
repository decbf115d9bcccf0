#pragma once

// NamedObjectCache: loaded objects kept under a name for the whole process,
// so a second lookup finds the object loaded before. A scene reload starts
// it over with an empty dictionary, since the objects of the old scene go.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace Game
{
class NamedObjectCache : public brisol::Object
{
    BRISOL_CLASS(NamedObjectCache, brisol::Object)

public:
    using Entries = brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<brisol::Object>>;

    static const brisol::Ref<Entries>& GetEntries() { return *entries; }
    // A new empty dictionary: holders of the old one keep theirs.
    static void Reset();

private:
    static brisol::Ref<Entries> NewEntries() { return brisol::New<Entries>(); }
    static inline brisol::ClassStatic<brisol::Ref<Entries>> entries{&NamedObjectCache::NewEntries};
};
} // namespace Game
