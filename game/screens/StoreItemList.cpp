/*
 * Keeps a grid of cards in step with a sorted list of entries, where the card at an index stands
 * for the entry at that index. Awake finds the grid and builds the cards; each OnEnable runs
 * Refresh, which sorts again, rebuilds if the count has changed and rebinds every live card.
 * Sorting has to come before building or binding, since both go by index. The remaining methods
 * reach the banner, the confirm dialog and the status bar around the list.
 */
#include "game/screens/StoreItemList.h"

#include "game/common/ScreenNames.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/NewContentBanner.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIPanel.h"

#include <cstdio>

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(StoreItemList, "Bilm", "Game")
void StoreItemList::Bind(brisol::ClassBuilder<StoreItemList>& c)
{
    c.Field("storeRoot", &StoreItemList::storeRoot);
    c.Field("container", &StoreItemList::container, brisol::kFieldPrivate);
    c.Field("cardPrefab", &StoreItemList::cardPrefab);
    c.Field("cards", &StoreItemList::cards, brisol::kFieldPrivate);
    c.Field("banner", &StoreItemList::banner, brisol::kFieldPrivate);
    c.Method<&StoreItemList::Awake>("Awake");
    c.Method<&StoreItemList::OnEnable>("OnEnable");
    c.Method<&StoreItemList::Refresh>("Refresh");
    c.Method<&StoreItemList::Reposition>("Reposition");
    c.Method<&StoreItemList::OnBuyClicked>("OnBuyClicked");
}

void StoreItemList::ctor()
{
    // Created up front, because building, refreshing and destroying all use the list without a
    // null check.
    cards = brisol::New<ObjectList>();
}

GameLogger& StoreItemList::Logger()
{
    // Made on demand for calls that come before Awake, which sets up its own.
    if (!m_Logger)
        m_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    return *m_Logger;
}

std::string StoreItemList::CardName(int32_t sortValue, int32_t id)
{
    char name[64];
    // Zero padding makes names sort like their numbers: 12 and 7 give "0012" and "0007", and
    // "0012" comes before "0100". This holds for values from 0 to 9999.
    std::snprintf(name, sizeof name, "%s%04d%s%04d", kCardPrefix, sortValue, kCardSeparator, id);
    return name;
}

// Climbs exactly kButtonDepth parents, so the button must sit at that depth in the card prefab. If
// the hierarchy ends sooner, the result is null.
Ref<OrvexEngine::GameObject> StoreItemList::CardOfButton(const Ref<OrvexEngine::GameObject>& button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())))
        return nullptr;
    Ref<OrvexEngine::Transform> at = button->get_transform();
    for (int32_t level = 0; level < kButtonDepth && at; ++level)
        at = at->get_parent();
    return at ? at->get_gameObject() : nullptr;
}

void StoreItemList::Awake()
{
    m_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // If the grid child is not found, container stays as it was, and BuildCards reports a list
    // without a grid.
    if (const Ref<OrvexEngine::Transform> grid = get_transform()->Find(Text(kGridChild)))
        container = grid->get_gameObject();
    SortEntries();
    BuildCards();
}

void StoreItemList::OnEnable()
{
    Refresh();
}

// Makes one card under the grid and sets it up for the entry at the index. The container must be
// alive, which BuildCards checks before its loop.
Ref<OrvexEngine::GameObject> StoreItemList::CreateCard(int32_t index)
{
    // Loaded for the first card and then reused, and loaded again only if the kept prefab is no
    // longer alive.
    if (!Alive(Ref<brisol::Object>(cardPrefab.Get())))
        cardPrefab = PrefabResources::Load(CardPrefabPath());
    const Ref<OrvexEngine::GameObject> card = PrefabResources::Instantiate(cardPrefab);
    if (!card)
    {
        Logger().Error(std::string("the card prefab '") + CardPrefabPath() + "' is no game object");
        return nullptr;
    }
    const Ref<OrvexEngine::Transform> parent = container->get_transform();
    const Ref<OrvexEngine::Transform> transform = card->get_transform();
    // Attached first, because the local scale and position that follow are relative to the grid.
    transform->set_parent(parent);
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_rotation(parent->get_rotation());
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    SetUpCard(card, index);
    return card;
}

// Appends one card for each entry without clearing, so the list must be empty on entry: Awake
// starts with an empty one, and Refresh calls DestroyCards first.
void StoreItemList::BuildCards()
{
    if (!Alive(Ref<brisol::Object>(container.Get())))
    {
        Logger().Error("the list has no grid to hold its cards");
        return;
    }
    for (int32_t index = 0; index < EntryCount(); ++index)
    {
        const Ref<OrvexEngine::GameObject> card = CreateCard(index);
        // A prefab that fails once would fail for every entry, so the loop stops and logs a single
        // error. The list is then shorter than the entry count, which makes the next Refresh try
        // again.
        if (!card)
            return;
        card->set_name(brisol::NewStringFromUTF8(EntryCardName(index).c_str()));
        cards->Add(card);
    }
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
    {
        // The cards were added in entry order, so the grid's own sorting is turned off to keep it.
        grid->sorted = false;
        grid->Relayout();
    }
}

void StoreItemList::DestroyCards()
{
    for (int32_t index = 0; index < cards->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> card = cards->get_Item(index);
        // Cards already gone are passed over here and leave the list with the Clear below.
        if (!Alive(Ref<brisol::Object>(card.Get())))
            continue;
        // Out of the grid's layout at once; the object goes at the frame's end.
        card->SetActive(false);
        card->get_transform()->set_parent(nullptr);
        OrvexEngine::Object::Destroy(card);
    }
    cards->Clear();
}

void StoreItemList::Refresh()
{
    // Sorted first: a list shown through an order of its own counts what
    // the order holds now.
    SortEntries();
    const int32_t count = EntryCount();
    // An emptied catalogue leaves no cards showing what is gone.
    if (count == 0)
    {
        DestroyCards();
        return;
    }
    ShowBanner();
    // Only a changed count forces a rebuild: 5 cards for 7 entries are destroyed and 7 made, while
    // 7 for 7 are kept and given new content below.
    if (cards->get_Count() != count)
    {
        DestroyCards();
        BuildCards();
    }
    // Bounded by both counts, because a build that stopped early leaves fewer cards than entries.
    for (int32_t index = 0; index < cards->get_Count() && index < count; ++index)
    {
        const Ref<OrvexEngine::GameObject> card = cards->get_Item(index);
        if (!Alive(Ref<brisol::Object>(card.Get())))
            continue;
        BindCard(card, index);
        // After a new sort a kept card may stand for another entry, so lists that ask for it have
        // the name follow.
        if (RenamesCardsOnRefresh())
            card->set_name(brisol::NewStringFromUTF8(EntryCardName(index).c_str()));
    }
    // Done last, so that the scroll position is reset against the final set of cards.
    if (const Ref<Toolkit::UIDraggablePanel> panel = GetComponent<Toolkit::UIDraggablePanel>())
        panel->ResetPosition();
}

void StoreItemList::ShowBanner()
{
    if (BannerKind() == kNoBanner)
        return;
    // Searched for under the store root only when no live banner is held; the first one found is
    // kept for later calls.
    if (!Alive(Ref<brisol::Object>(banner.Get())) && Alive(Ref<brisol::Object>(storeRoot.Get())))
    {
        const auto found = brisol::New<brisol::List<Ref<NewContentBanner>>>();
        storeRoot->GetComponentsInChildren<NewContentBanner>(true, found);
        if (found->get_Count() > 0)
            banner = found->get_Item(0);
    }
    if (!Alive(Ref<brisol::Object>(banner.Get())))
        return;
    const Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    banner->Show(GetComponent<Toolkit::UIPanel>(), parent ? parent->get_gameObject() : nullptr, BannerKind(), banner);
}

void StoreItemList::Reposition()
{
    if (!Alive(Ref<brisol::Object>(container.Get())))
        return;
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
        grid->Relayout();
}

// Null when the root is gone or carries no StoreTabScreen, which AskForCurrency takes as the sign
// to try the content list.
Ref<StoreTabScreen> StoreItemList::Controller()
{
    return Alive(Ref<brisol::Object>(storeRoot.Get())) ? storeRoot->GetComponent<StoreTabScreen>() : nullptr;
}

void StoreItemList::AskForCurrency()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    // Checked before any handler is added, so that none is left waiting without a dialog. The
    // handlers in turn go on before Show, ready for the answer.
    if (!manager || !Alive(Ref<brisol::Object>(manager->confirmDialog.Get())))
        return;
    // The store answers for its own pages, the content list for its list.
    if (const Ref<StoreTabScreen> controller = Controller())
        controller->AddAnswerHandlers();
    else if (Alive(Ref<brisol::Object>(storeRoot.Get())))
    {
        if (const Ref<ContentListScreen> host = storeRoot->GetComponent<ContentListScreen>())
            host->AddAnswerHandlers();
    }
    manager->confirmDialog->Show(Text(ScreenNames::kNotEnoughCurrencyKey), Text(ScreenNames::kDialogYesKey),
                                 Text(ScreenNames::kDialogNoKey));
}

void StoreItemList::RefreshCounters()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
        manager->statusBar->RefreshCounters();
}
} // namespace Game
