/*
 * Fills a card list from the challenge cache or the objective list and keeps cards and entries in
 * step. Waking fetches the entries; a refresh either fetches them again through a rebuild or goes
 * straight to binding, and binding reuses the cards or builds them all anew. Cards and entries are
 * matched by index, so the two lists have to change together. The mode string picks the source,
 * the order and the extras such as the timer and the friend count.
 */
#include "game/screens/ChallengeListPanel.h"

#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ItemCard.h"
#include "game/screens/PrefabResources.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Game
{
namespace
{
using brisol::Ref;

// Shared by all panels of this class. The initial logger serves calls made before a panel wakes;
// Awake then replaces it with one named after the class.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger(+[]() {
    return std::make_shared<GameLogger>("Game.ChallengeListPanel");
});

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Null when no content manager is registered; ModeEntries then treats the cached lists as empty.
Ref<ChallengeCache> Cache()
{
    const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
    return content ? content->DownloadCache : nullptr;
}

// A copy without the empty slots, ordered by `before` (ties keep their order).
template <typename Before>
Ref<ChallengeListPanel::ChallengeList> Ordered(const Ref<ChallengeListPanel::ChallengeList>& list, Before before)
{
    // Empty slots have to go before the sort, because the comparators dereference both sides. The
    // result is a new list, so sorting it again later leaves the cache's own list as it was.
    std::vector<Ref<ChallengeDefinition>> kept;
    if (list)
    {
        for (const Ref<ChallengeDefinition>& entry : *list)
        {
            if (entry)
                kept.push_back(entry);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), before);
    const auto ordered = brisol::New<ChallengeListPanel::ChallengeList>();
    for (const Ref<ChallengeDefinition>& entry : kept)
        ordered->Add(entry);
    return ordered;
}

bool ByLevelThenId(const Ref<ChallengeDefinition>& a, const Ref<ChallengeDefinition>& b)
{
    // Level 2 with id 9 comes before level 5 with id 1; the id decides just between equal levels,
    // which keeps their order the same from one refresh to the next.
    if (a->MinLevel != b->MinLevel)
        return a->MinLevel < b->MinLevel;
    return a->ChallengeId < b->ChallengeId;
}

bool ByEndThenId(const Ref<ChallengeDefinition>& a, const Ref<ChallengeDefinition>& b)
{
    // The soonest end comes first, which lets ShowTimer take the first event as the next to
    // expire.
    if (a->EndDate.get_Ticks() != b->EndDate.get_Ticks())
        return a->EndDate.get_Ticks() < b->EndDate.get_Ticks();
    return a->ChallengeId < b->ChallengeId;
}
} // namespace

BRISOL_REGISTER(ChallengeListPanel, "Bilm", "Game")
void ChallengeListPanel::Bind(brisol::ClassBuilder<ChallengeListPanel>& c)
{
    c.Field("timer", &ChallengeListPanel::timer);
    c.Field("mode", &ChallengeListPanel::mode);
    c.Field("countLabel", &ChallengeListPanel::countLabel);
    c.Field("container", &ChallengeListPanel::container, brisol::kFieldPrivate);
    c.Field("cards", &ChallengeListPanel::cards, brisol::kFieldPrivate);
    c.Field("entries", &ChallengeListPanel::entries, brisol::kFieldPrivate);
    c.Field("built", &ChallengeListPanel::built, brisol::kFieldPrivate);
    c.Method<&ChallengeListPanel::Awake>("Awake");
    c.Method<&ChallengeListPanel::Rebuild>("Rebuild");
    c.Method<&ChallengeListPanel::Refresh>("Refresh");
}

void ChallengeListPanel::ctor()
{
    cards = brisol::New<ObjectList>();
    entries = brisol::New<ChallengeList>();
}

GameLogger& ChallengeListPanel::Logger()
{
    return **s_Logger;
}

bool ChallengeListPanel::IsMode(const char* text) const
{
    // An unset mode matches nothing, so such a panel neither fetches nor builds.
    return mode && mode->ToUTF8() == text;
}

void ChallengeListPanel::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // While this is false, the next BindCards builds from scratch, even if the card and entry
    // counts happen to agree.
    built = false;
    if (const Ref<OrvexEngine::Transform> child = get_transform()->Find(Text(kContainerChild)))
        container = child->get_gameObject();
    if (IsMode(kCurrentMode) || IsMode(kEventMode))
    {
        entries = ModeEntries();
    }
    else if (IsMode(kAllMode))
    {
        entries = ModeEntries();
        Build();
    }
}

Ref<ChallengeListPanel::ChallengeList> ChallengeListPanel::ModeEntries()
{
    const Ref<ChallengeCache> cache = Cache();
    if (IsMode(kCurrentMode))
    {
        // The player holds at most three current challenges.
        const auto current = brisol::New<ChallengeList>();
        if (cache && cache->MainChallenges)
        {
            for (const Ref<ChallengeDefinition>& entry : *cache->MainChallenges)
            {
                // The cap is applied before the sort, so cache order decides which entries stay:
                // levels 5, 2, 9, 1 give 2, 5, 9, and the level 1 entry is left out.
                if (entry && current->get_Count() < 3)
                    current->Add(entry);
            }
        }
        return Ordered(current, ByLevelThenId);
    }
    if (IsMode(kEventMode))
        return Ordered(cache ? cache->EventChallenges : nullptr, ByEndThenId);
    // An unknown mode would end up here too; Awake and Rebuild test the mode before they call, so
    // just the all mode does.
    return Ordered(ContentManager::Objectives(), ByLevelThenId);
}

void ChallengeListPanel::ShowTimer(const Ref<ChallengeList>& list)
{
    if (!Alive(Ref<brisol::Object>(timer.Get())))
        return;
    // The list must have an entry: Rebuild returns on an empty one before it gets here.
    const brisol::TimeSpan left = list->get_Item(0)->EndDate.Subtract(brisol::DateTime::get_UtcNow());
    // After the end the span is negative, so the timer is set to zeros instead of negative parts.
    if (left.get_Ticks() <= 0)
    {
        timer->SetValues(0, 0, 0);
        return;
    }
    timer->SetValues(left.get_Days(), left.get_Hours(), left.get_Minutes());
}

void ChallengeListPanel::ShowFriendCount()
{
    const Ref<PlayerAccount> account = PlayerAccount::Instance();
    if (!Alive(Ref<brisol::Object>(account.Get())) || !Alive(Ref<brisol::Object>(countLabel.Get())))
    {
        // The outer test also fails when the label itself is missing, so the label has to be
        // tested again before it is hidden.
        if (Alive(Ref<brisol::Object>(countLabel.Get())))
            countLabel->set_enabled(false);
        return;
    }
    int32_t friends = 0;
    if (account->Friends && account->Friends->get_Count() > 0 && PlatformServices::HasPlatformUserId())
    {
        countLabel->set_enabled(true);
        friends = account->Friends->get_Count();
    }
    const Ref<brisol::String> format = LocalizationService::GetOrCreate()->Get(Text(kFriendsFormatKey));
    // Without a translation the bare number is shown: "{0}" with 12 friends gives "12".
    const std::string pattern = format.IsNull() ? std::string("{0}") : format->ToUTF8();
    Ref<brisol::String> shown = Text(pattern.c_str());
    try
    {
        shown = brisol::Format(pattern.c_str(), friends);
    }
    catch (const brisol::ScriptException&)
    {
        // A translation with a broken placeholder shows as it is written.
    }
    countLabel->set_text(shown);
}

void ChallengeListPanel::Rebuild()
{
    if (!IsMode(kCurrentMode) && !IsMode(kEventMode) && !IsMode(kAllMode))
        return;
    const Ref<ChallengeList> list = ModeEntries();
    // An empty list from the server keeps the cards the player saw last.
    if (!IsMode(kAllMode) && list->get_Count() == 0)
        return;
    // This has to come before SortByLevel below: events are still ordered by end date here, so
    // item 0 is the one that ends first.
    if (!IsMode(kAllMode))
        ShowTimer(list);
    if (IsMode(kEventMode))
        ShowFriendCount();
    ContentManager::SortByLevel(list);
    // BindCards compares the cards with this list, so it must be replaced before the call.
    entries = list;
    BindCards();
}

void ChallengeListPanel::Refresh()
{
    if (IsMode(kCurrentMode) || IsMode(kEventMode))
    {
        // For a player who is not logged in nothing is fetched and the present cards stay.
        if (PlayerAccount::get_LoggedIn())
            Rebuild();
    }
    else if (IsMode(kAllMode))
    {
        BindCards();
    }
}

void ChallengeListPanel::Build()
{
    // The child may not have been found on waking, or the container may have been destroyed since,
    // so it is looked up once more.
    if (!Alive(Ref<brisol::Object>(container.Get())))
    {
        if (const Ref<OrvexEngine::Transform> child = get_transform()->Find(Text(kContainerChild)))
            container = child->get_gameObject();
    }
    // On a first build, returning here leaves `built` false, so the next BindCards tries again.
    if (!Alive(Ref<brisol::Object>(container.Get())))
    {
        Logger().Error(std::string("the list has no '") + kContainerChild + "' child to hold its cards");
        return;
    }
    DestroyCards();
    for (const Ref<ChallengeDefinition>& entry : *entries)
    {
        const Ref<OrvexEngine::GameObject> card = CreateCard(entry);
        // The same prefab serves each entry, so one failure ends the loop. The cards are then
        // fewer than the entries, and that mismatch makes the next BindCards build again.
        if (!card)
            break;
        cards->Add(card);
    }
    // The grid can place the cards only once they are all parented, so this follows the loop.
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
        grid->Relayout();
    if (const Ref<OrvexEngine::Transform> parent = container->get_transform()->get_parent())
    {
        if (const Ref<Toolkit::UIDraggablePanel> panel =
                parent->get_gameObject()->GetComponent<Toolkit::UIDraggablePanel>())
            panel->ResetPosition();
    }
    built = true;
}

void ChallengeListPanel::DestroyCards()
{
    // Every card under the container goes, the ones an earlier build left included.
    std::vector<Ref<OrvexEngine::GameObject>> doomed;
    // The children are collected first, because unparenting a card lowers the child count and
    // shifts the indices; doing both in one loop would skip every other card.
    const Ref<OrvexEngine::Transform> holder = container->get_transform();
    for (int32_t index = 0; index < holder->get_childCount(); ++index)
        doomed.push_back(holder->GetChild(index)->get_gameObject());
    for (const Ref<OrvexEngine::GameObject>& card : doomed)
    {
        // Out of the grid's layout at once; the object goes at the frame's end.
        card->SetActive(false);
        card->get_transform()->set_parent(nullptr);
        OrvexEngine::Object::Destroy(card);
    }
    cards->Clear();
}

Ref<OrvexEngine::GameObject> ChallengeListPanel::CreateCard(const Ref<ChallengeDefinition>& entry)
{
    const Ref<OrvexEngine::GameObject> card = PrefabResources::Instantiate(PrefabResources::Load(kCardPath));
    if (!card)
    {
        Logger().Error(std::string("the card prefab '") + kCardPath + "' is no game object");
        return nullptr;
    }
    const Ref<OrvexEngine::Transform> parent = container->get_transform();
    const Ref<OrvexEngine::Transform> transform = card->get_transform();
    // The parent is set before the local position and scale, which are relative to it; set the
    // other way round, the reparenting could change them.
    transform->set_parent(parent);
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_rotation(parent->get_rotation());
    if (const Ref<ItemCard> view = card->GetComponent<ItemCard>())
        view->Bind(entry, mode);
    return card;
}

void ChallengeListPanel::BindCards()
{
    // Cards stand one to one for the entries: a list of another length is built anew.
    if (!built || cards->get_Count() != entries->get_Count())
    {
        Build();
        return;
    }
    for (int32_t index = 0; index < cards->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> card = cards->get_Item(index);
        // A card destroyed from outside keeps its slot in the list, so the remaining cards still
        // line up with their entries.
        if (!Alive(Ref<brisol::Object>(card.Get())))
            continue;
        if (const Ref<ItemCard> view = card->GetComponent<ItemCard>())
            view->Bind(entries->get_Item(index), mode);
    }
}
} // namespace Game
