#pragma once

// The content catalogue: the downloadable bundle files with their versions
// and addresses, from which the bundle manager takes a bundle's latest
// version and the address of it.

#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
class CatalogueEntry : public brisol::Object
{
    BRISOL_CLASS(CatalogueEntry, brisol::Object)

public:
    void ctor();
    // The version text as a float truncated toward zero; -1 (with a
    // warning) for a text that is no number or no 32-bit one.
    int32_t GetVersion();
    Ref<brisol::String> get_Url() { return Url; }

    // The bundle file name as the bundle download names it.
    Ref<brisol::String> Name;
    Ref<brisol::String> VersionText;
    Ref<brisol::String> Extra;
    Ref<brisol::String> Url;
};

class ContentCatalogue : public brisol::Object
{
    BRISOL_CLASS(ContentCatalogue, brisol::Object)

public:
    using EntryArray = brisol::List<Ref<CatalogueEntry>>;

    bool HasEntries() { return !entries.IsNull(); }
    // The highest version among the entries of the bundle's file name; -1
    // without entries or a match.
    int32_t GetLatestVersion(Ref<brisol::String> bundleName);
    // The address of the first entry holding that highest version; empty
    // without one.
    Ref<brisol::String> GetLatestUrl(Ref<brisol::String> bundleName);

    // Null until the first successful parse; a parse replaces it whole
    // (slots it could not fill stay null).
    Ref<EntryArray> entries;
};
} // namespace Game
