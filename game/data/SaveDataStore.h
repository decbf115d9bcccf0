#pragma once

// The "new" badges of the game's content: per category the ids of interest
// and a saved section of the ids the player has seen, each with the play
// time it was seen at; a seen mark expires after its section's lifetime of
// play time. A tenth section keeps notification marks (id to kind). The ten
// sections are JSON texts in the player preferences, written on pause and
// quit (through the play-time clock) and read at start.

#include "game/data/GameService.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game
{
class PlayTimeClock;

using BadgeSection = brisol::Dictionary<int32_t, int64_t>;

// The stored form of one section: its dictionary under "Entries".
class SectionWrapper : public brisol::Object
{
    BRISOL_CLASS(SectionWrapper, brisol::Object)

public:
    Ref<BadgeSection> Entries;
};

class SaveDataStore : public GameService
{
    BRISOL_CLASS(SaveDataStore, GameService)

public:
    static constexpr int32_t kCategoryCount = 11;
    static constexpr size_t kSectionCount = 10;
    static constexpr size_t kMarkSection = 9;
    static constexpr size_t kListCount = 9;

    void ctor();
    void Awake();
    void Start();

    bool IsNew(int32_t category, int32_t id);
    void MarkSeen(int32_t category, int32_t id);
    // Expires old marks, counts what is unseen and shows the counts on the
    // badges of the group's screen (none without a UI manager or screen).
    void RefreshBadges(int32_t group);
    // The badge values of a group's screen by badge index (-1 hidden, 0 shown
    // without a number, else the number); none for a group outside 0 to 6.
    std::vector<int32_t> BadgeValues(int32_t group);
    void AddMark(int32_t id, int32_t kind);
    int32_t CountMarks(int32_t kind);
    void RemoveMark(int32_t id);
    void RemoveMarksOfKind(int32_t kind);
    void ClearIntroBadge();
    Ref<brisol::List<int32_t>> GetContentIds() { return CurrentIds[kContentList]; }
    void SaveAll();
    static void ResetAll();
    static int32_t BadgeValue(int32_t count, int32_t marks);
    // A stored section's text as a section; an empty one for a text that is
    // no JSON object, null for one whose ids or values do not read.
    static Ref<BadgeSection> ReadSection(const brisol::String* text);

    // The seen marks of sections 0 to 8 past their lifetime are removed.
    void Refresh();

    // The list of interest of a category with one, else null.
    Ref<brisol::List<int32_t>> ListOf(int32_t category);
    // The seen section of a category with one, else null.
    Ref<BadgeSection> SeenSectionOf(int32_t category);

    Ref<PlayTimeClock> Clock;
    int32_t SeenLifetime0;
    int32_t SeenLifetime1;
    int32_t SeenLifetime2;
    int32_t SeenLifetime3;
    int32_t SeenLifetime4;
    int32_t SeenLifetime5;
    std::array<Ref<brisol::List<int32_t>>, kListCount> CurrentIds;
    std::array<Ref<BadgeSection>, kSectionCount> Sections;
    int32_t IntroBadge;

private:
    static constexpr size_t kContentList = 4;
    int64_t Reading();
    int32_t CountUnseen(int32_t category);
    void LoadSection(size_t index);
};
} // namespace Game
