/*
 * Decides which items count as new and what number each screen badge shows. Current ids lie in
 * lists by category, and sections map an id to the time it was seen; the mark section maps an id
 * to a mark kind instead. An id is unseen while it is listed but has no entry in its section, so
 * when Refresh drops an expired entry the item counts as new again. Start loads the sections from
 * the preferences, after Awake has made the logger; changes stay in memory until SaveAll writes
 * them back.
 */
#include "game/data/SaveDataStore.h"

#include "game/common/PreferenceKeys.h"
#include "game/data/GameLogger.h"
#include "game/data/ReflectionSerializer.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ScreenBadges.h"
#include "game/services/PlayTimeClock.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/PlayerPrefs.h"

#include <memory>
#include <optional>
#include <vector>

namespace Game
{
namespace
{
// Holds no logger until Awake; LoadSection uses it from Start, so Awake has to come first.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

// The key must equal the field name bound in SectionWrapper, or the text would not load as an
// empty section.
constexpr char kEmptySectionText[] = "{\"Entries\":{}}";
constexpr int32_t kNoList = -1;
constexpr int32_t kMarksCategory = 4;
constexpr int32_t kContentCategory = 6;
// Mark kinds that show no badge in the marks' category.
constexpr int64_t kQuietMarkKinds[] = {0, 7};

// Per category: its list of interest and its seen section (-1: none).
struct CategoryPlace
{
    int32_t list;
    int32_t section;
};
// Indexed by category. List and section numbers can differ: category 5 uses list 3 and section 4,
// category 6 uses list 4 and section 3. Categories 3 and 4 have neither.
constexpr CategoryPlace kPlaces[SaveDataStore::kCategoryCount] = {
    {0, 0}, {1, 1}, {2, 2}, {kNoList, kNoList}, {kNoList, kNoList}, {3, 4},
    {4, 3}, {5, 5}, {6, 6}, {7, 7},             {8, 8},
};

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// A stored seen-at near either end of the range expires as its distance
// says, without the sum leaving the range.
bool Expired(int64_t seenAt, int32_t lifetime, int64_t now)
{
    int64_t end = 0;
    if (__builtin_add_overflow(seenAt, lifetime, &end))
        return lifetime < 0;
    // An entry is kept up to and including its end: seen at 1000 with a lifetime of 360, it is
    // still there at 1360 and expires at 1361.
    return end < now;
}

bool ValidCategory(int32_t category)
{
    return category >= 0 && category < SaveDataStore::kCategoryCount;
}
} // namespace

// The serializer works on an object's fields, so a section is wrapped in an object with this one
// field. The bound name is also the JSON key in the stored texts; renaming it would leave saved
// sections unread.
BRISOL_REGISTER(SectionWrapper, "Bilm", "Game")
void SectionWrapper::Bind(brisol::ClassBuilder<SectionWrapper>& c)
{
    c.Field("Entries", &SectionWrapper::Entries);
}

BRISOL_REGISTER(SaveDataStore, "Bilm", "Game")
void SaveDataStore::Bind(brisol::ClassBuilder<SaveDataStore>& c)
{
    c.Field("Clock", &SaveDataStore::Clock);
    c.Field("SeenLifetime0", &SaveDataStore::SeenLifetime0);
    c.Field("SeenLifetime1", &SaveDataStore::SeenLifetime1);
    c.Field("SeenLifetime2", &SaveDataStore::SeenLifetime2);
    c.Field("SeenLifetime3", &SaveDataStore::SeenLifetime3);
    c.Field("SeenLifetime4", &SaveDataStore::SeenLifetime4);
    c.Field("SeenLifetime5", &SaveDataStore::SeenLifetime5);
    c.Field("IntroBadge", &SaveDataStore::IntroBadge);
    c.Method<&SaveDataStore::IsNew>("IsNew");
    c.Method<&SaveDataStore::MarkSeen>("MarkSeen");
    c.Method<&SaveDataStore::RefreshBadges>("RefreshBadges");
    c.Method<&SaveDataStore::AddMark>("AddMark");
    c.Method<&SaveDataStore::CountMarks>("CountMarks");
    c.Method<&SaveDataStore::RemoveMark>("RemoveMark");
    c.Method<&SaveDataStore::RemoveMarksOfKind>("RemoveMarksOfKind");
    c.Method<&SaveDataStore::ClearIntroBadge>("ClearIntroBadge");
    c.Method<&SaveDataStore::GetContentIds>("GetContentIds");
    c.Method<&SaveDataStore::SaveAll>("SaveAll");
    c.Method<&SaveDataStore::ResetAll>("ResetAll");
    c.Method<&SaveDataStore::BadgeValue>("BadgeValue");
}

// Lists and sections exist from construction, so the methods below can use them without null
// tests. The lifetimes are in the unit of the clock's total seconds.
void SaveDataStore::ctor()
{
    SeenLifetime0 = 360;
    SeenLifetime1 = 540;
    SeenLifetime2 = 180;
    SeenLifetime3 = 180;
    SeenLifetime4 = 540;
    SeenLifetime5 = 180;
    for (Ref<brisol::List<int32_t>>& list : CurrentIds)
        list = brisol::New<brisol::List<int32_t>>();
    for (Ref<BadgeSection>& section : Sections)
        section = brisol::New<BadgeSection>();
}

void SaveDataStore::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void SaveDataStore::Start()
{
    // Fetched before Refresh, which needs the clock as soon as a loaded section holds an entry.
    Clock = ServiceRegistry::Get<PlayTimeClock>();
    IntroBadge = OrvexEngine::PlayerPrefs::GetInt(Text(kIntroBadgeKey), 1);
    for (size_t index = 0; index < kSectionCount; ++index)
        LoadSection(index);
    Refresh();
}

// A section whose text names an id beyond 32 bits or holds a value that is
// no integer reads as absent: one bad stored text must not stop the badges
// (and everything started after them).
Ref<BadgeSection> SaveDataStore::ReadSection(const brisol::String* text)
{
    Ref<SectionWrapper> wrapper = brisol::New<SectionWrapper>();
    // Created beforehand, so text without a JSON object, which leaves the wrapper unchanged, gives
    // an empty section. A null result therefore means that the text could not be converted.
    wrapper->Entries = brisol::New<BadgeSection>();
    try
    {
        ReflectionSerializer::FromJson(Ref<brisol::Object>(wrapper.Get()), text);
    }
    catch (const brisol::ScriptException&)
    {
        return nullptr;
    }
    return wrapper->Entries.IsNull() ? brisol::New<BadgeSection>() : wrapper->Entries;
}

void SaveDataStore::LoadSection(size_t index)
{
    const Ref<brisol::String> text =
        OrvexEngine::PlayerPrefs::GetString(Text(kBadgeSectionKeys[index]), Text(kEmptySectionText));
    Sections[index] = ReadSection(text.Get());
    if (Sections[index].IsNull())
    {
        (*s_Logger)->Warning(std::string("Unreadable badge section, read as empty: ") + kBadgeSectionKeys[index]);
        Sections[index] = brisol::New<BadgeSection>();
    }
}

// A missing clock raises. A reading also stores the preferences, so loops take one and reuse it.
int64_t SaveDataStore::Reading()
{
    if (Clock.IsNull())
        brisol::RaiseNullReference();
    return Clock->GetTotalSeconds();
}

// Null for a category out of range or without a list; IsNew and MarkSeen rely on this as their
// range check.
Ref<brisol::List<int32_t>> SaveDataStore::ListOf(int32_t category)
{
    if (!ValidCategory(category) || kPlaces[category].list == kNoList)
        return nullptr;
    return CurrentIds[static_cast<size_t>(kPlaces[category].list)];
}

Ref<BadgeSection> SaveDataStore::SeenSectionOf(int32_t category)
{
    if (!ValidCategory(category) || kPlaces[category].section == kNoList)
        return nullptr;
    return Sections[static_cast<size_t>(kPlaces[category].section)];
}

void SaveDataStore::Refresh()
{
    // Ordered by section, not by category: category 5 keeps its seen times in section 4 and so
    // gets SeenLifetime4. Sections 5 to 8 share SeenLifetime5.
    const int32_t lifetimes[kSectionCount - 1] = {SeenLifetime0, SeenLifetime1, SeenLifetime2,
                                                  SeenLifetime3, SeenLifetime4, SeenLifetime5,
                                                  SeenLifetime5, SeenLifetime5, SeenLifetime5};
    // One reading for every entry (taken at the first): each reading stores
    // and saves the preferences, which hold these very sections.
    std::optional<int64_t> now;
    // The last section is left out, so Refresh drops nothing from it.
    for (size_t index = 0; index + 1 < kSectionCount; ++index)
    {
        // Ids are gathered first and removed afterwards, so the section does not change while
        // ForEach walks it.
        std::vector<int32_t> expired;
        Sections[index]->ForEach(
            [&](int32_t id, int64_t seenAt)
            {
                if (!now)
                    now = Reading();
                if (Expired(seenAt, lifetimes[index], *now))
                    expired.push_back(id);
            });
        for (int32_t id : expired)
            Sections[index]->Remove(id);
    }
}

bool SaveDataStore::IsNew(int32_t category, int32_t id)
{
    // Marks have no list: an id is new when it has a mark of a kind that is not quiet, so kind 3
    // gives true and kind 7 false.
    if (category == kMarksCategory)
    {
        int64_t kind = 0;
        if (!Sections[kMarkSection]->TryGetValue(id, kind))
            return false;
        for (int64_t quiet : kQuietMarkKinds)
        {
            if (kind == quiet)
                return false;
        }
        return true;
    }
    Ref<brisol::List<int32_t>> list = ListOf(category);
    const Ref<BadgeSection> section = SeenSectionOf(category);
    // Categories above 6 do have lists and sections, and CountUnseen counts them, but a single id
    // of theirs is never reported as new.
    if (list.IsNull() || section.IsNull() || category > kContentCategory)
        return false;
    // This category is judged as a whole and the id is ignored: with ids 3 and 5 listed, one seen
    // entry for 5 makes the answer false. An empty list is not new.
    if (category == kContentCategory)
    {
        if (list->get_Count() == 0)
            return false;
        for (int32_t index = 0; index < list->get_Count(); ++index)
        {
            if (section->ContainsKey(list->get_Item(index)))
                return false;
        }
        return true;
    }
    return list->Contains(id) && !section->ContainsKey(id);
}

void SaveDataStore::MarkSeen(int32_t category, int32_t id)
{
    Ref<brisol::List<int32_t>> list = ListOf(category);
    const Ref<BadgeSection> section = SeenSectionOf(category);
    if (list.IsNull() || section.IsNull())
        return;
    if (category == kContentCategory)
    {
        // Opening this category marks every listed id, all with the same time. Ids already seen
        // keep their first time, so looking again does not extend their lifetime.
        const int64_t now = Reading();
        for (int32_t index = 0; index < list->get_Count(); ++index)
        {
            const int32_t each = list->get_Item(index);
            if (!section->ContainsKey(each))
                section->Add(each, now);
        }
        return;
    }
    // The id must be listed at present; an unknown or already seen id changes nothing and takes no
    // clock reading.
    if (list->Contains(id) && !section->ContainsKey(id))
        section->Add(id, Reading());
}

// Needs a category that has both a list and a section, as there is no null test here; BadgeValues
// leaves out 3 and 4 for that reason.
int32_t SaveDataStore::CountUnseen(int32_t category)
{
    Ref<brisol::List<int32_t>> list = ListOf(category);
    const Ref<BadgeSection> section = SeenSectionOf(category);
    int32_t unseen = 0;
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        if (!section->ContainsKey(list->get_Item(index)))
            ++unseen;
    }
    return unseen;
}

// Gathers all counts first, then returns one value per badge of the group, in the order the
// group's screen expects. An unknown group gives an empty vector.
std::vector<int32_t> SaveDataStore::BadgeValues(int32_t group)
{
    // Categories 3 and 4 stay 0.
    int32_t u[kCategoryCount] = {};
    for (int32_t category : {0, 1, 2, 5, 6, 7, 8, 9, 10})
        u[category] = CountUnseen(category);
    int32_t m[9] = {};
    for (int32_t kind = 0; kind <= 8; ++kind)
        m[kind] = CountMarks(kind);
    const int32_t a = u[0] + u[1] + u[2];
    const int32_t b = m[1] + m[2] + m[8];
    const int32_t c = m[3] + m[4] + m[5] + m[6];
    // Category 6 adds at most one, however many of its ids are unseen. With the intro badge at 1,
    // four unseen ids in category 6 and two in category 5, d is 1 + 1 + 2 = 4.
    const int32_t d = IntroBadge + (u[6] > 0 ? 1 : 0) + u[5];
    const int32_t t = a + b + c + d;
    const int32_t e = u[7] + u[8] + u[9];
    // -1 hides a badge, 0 shows it without a number.
    auto shown = [](int32_t count) { return count > 0 ? count : -1; };
    // For badges that never carry a number: a count of 3 gives 0, a count of 0 gives -1.
    auto plain = [](int32_t count) { return count == 0 ? -1 : 0; };
    switch (group)
    {
    case 0:
        return {a != 0 ? t : -1};
    case 1:
        // Kinds 0 and 7 can make this badge appear but do not add to its number.
        return {shown(a), BadgeValue(b, m[0] + m[7]), plain(c), -1, shown(d), shown(u[5]), plain(e), plain(u[10]),
                plain(u[10])};
    case 2:
        return {shown(u[0]), shown(u[1]), shown(u[2]), -1};
    case 3:
        return {BadgeValue(m[1], m[0]), BadgeValue(m[8], m[7]), shown(m[2])};
    case 4:
        return {plain(m[5] + m[6]), plain(m[3] + m[4])};
    case 5:
        return {shown(t), shown(a), plain(u[10] + e), plain(e)};
    case 6:
        // While the intro badge is set, it takes the second place as a badge without a number,
        // whatever category 5 counts.
        return {plain(u[6]), IntroBadge == 1 ? 0 : shown(u[5])};
    default:
        return {};
    }
}

void SaveDataStore::RefreshBadges(int32_t group)
{
    // Expired entries go first, so items whose time has run out are counted as unseen in the
    // values delivered next.
    Refresh();
    ScreenBadges::Deliver(group, BadgeValues(group));
}

// The first mark of an id stays; another kind for the same id is ignored until the mark is
// removed.
void SaveDataStore::AddMark(int32_t id, int32_t kind)
{
    if (!Sections[kMarkSection]->ContainsKey(id))
        Sections[kMarkSection]->Add(id, kind);
}

int32_t SaveDataStore::CountMarks(int32_t kind)
{
    int32_t count = 0;
    Sections[kMarkSection]->ForEach(
        [&](int32_t, int64_t markKind)
        {
            if (markKind == kind)
                ++count;
        });
    return count;
}

void SaveDataStore::RemoveMark(int32_t id)
{
    Sections[kMarkSection]->Remove(id);
}

void SaveDataStore::RemoveMarksOfKind(int32_t kind)
{
    // Collected before removal for the same reason as in Refresh.
    std::vector<int32_t> removed;
    Sections[kMarkSection]->ForEach(
        [&](int32_t id, int64_t markKind)
        {
            if (markKind == kind)
                removed.push_back(id);
        });
    for (int32_t id : removed)
        Sections[kMarkSection]->Remove(id);
}

// Stored at once under its own key, since SaveAll writes the sections but not this number.
void SaveDataStore::ClearIntroBadge()
{
    IntroBadge = 0;
    OrvexEngine::PlayerPrefs::SetInt(Text(kIntroBadgeKey), 0);
}

void SaveDataStore::SaveAll()
{
    for (size_t index = 0; index < kSectionCount; ++index)
    {
        Ref<SectionWrapper> wrapper = brisol::New<SectionWrapper>();
        // The wrapper gives the text the form that ReadSection expects, so a saved section loads
        // back through the same field.
        wrapper->Entries = Sections[index];
        OrvexEngine::PlayerPrefs::SetString(Text(kBadgeSectionKeys[index]),
                                            ReflectionSerializer::ToJson(Ref<brisol::Object>(wrapper.Get())));
    }
    // One save after the loop covers all the sections.
    OrvexEngine::PlayerPrefs::Save();
}

void SaveDataStore::ResetAll()
{
    // Writes the same text that LoadSection falls back to, so a reset section loads like one that
    // was never stored.
    for (const char* key : kBadgeSectionKeys)
        OrvexEngine::PlayerPrefs::SetString(Text(key), Text(kEmptySectionText));
    OrvexEngine::PlayerPrefs::Save();
}

// The count decides the number and marks merely keep the badge visible: (2, 5) gives 2, (0, 5)
// gives 0 and (0, 0) gives -1.
int32_t SaveDataStore::BadgeValue(int32_t count, int32_t marks)
{
    if (count > 0)
        return count;
    return marks <= 0 ? -1 : 0;
}
} // namespace Game
