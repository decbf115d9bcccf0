#pragma once

// CachedVersionTable: per content bundle, the version whose file is stored
// on the device and the latest version the game has been told about, kept
// in one JSON file in the persistent data folder. The bundle manager owns
// one; the screens and the environment manager ask it whether a bundle is
// stored at all.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Game
{
class CachedVersionEntry : public brisol::Object
{
    BRISOL_CLASS(CachedVersionEntry, brisol::Object)

public:
    // Marks an entry whose file is gone or is to be replaced.
    static constexpr int32_t kStale = std::numeric_limits<int32_t>::min();

    void ctor();
    Ref<brisol::String> ToJson();

    Ref<brisol::String> name;
    int32_t version = -1;
    int32_t latest = -1;
};

class CachedVersionTable : public brisol::Object
{
    BRISOL_CLASS(CachedVersionTable, brisol::Object)

public:
    using EntryList = brisol::List<Ref<CachedVersionEntry>>;

    void ctor();

    static Ref<brisol::String> GetPath();
    // Fills the table from its file. A missing file leaves it; a file that
    // cannot be read or holds no table is logged and the table starts empty
    // (the versions are then found again, nothing is lost but a download).
    void Load();
    // Replaces the file whole (a crash leaves the old one); a failure is
    // logged and the table keeps its values.
    void Save();
    static void Delete();
    Ref<CachedVersionEntry> Find(Ref<brisol::String> bundleName);
    // Marks stale every entry of a bundle outside the game's own table whose
    // downloaded file is gone; does not save.
    void PruneMissing();
    // Marks the promotion bundle's entry stale and saves; nothing without one.
    void InvalidatePromoBundle();
    bool SetLatest(Ref<brisol::String> bundleName, int32_t latestVersion, bool save);
    int32_t GetLatest(Ref<brisol::String> bundleName);
    bool IsUpToDate(Ref<brisol::String> bundleName);
    bool HasAtLeast(Ref<brisol::String> bundleName, int32_t minimum);
    void SetVersion(Ref<brisol::String> bundleName, int32_t storedVersion);
    static Ref<brisol::String> SerializerSelfCheck();

    // The table's JSON, and a table filled from one: false, the table
    // empty, for a text that holds none.
    Ref<brisol::String> ToJson();
    bool FromJson(const Ref<brisol::String>& text);
    static GameLogger& Logger();

    Ref<EntryList> entries;
};
} // namespace Game
