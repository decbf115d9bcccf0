#pragma once

// StoreItemList: what the store's scrolling card lists share. A list builds
// one card per catalogue entry under its grid child, refreshes every card
// whenever its page is enabled (entries re-sorted, card i showing entry i,
// renamed after it) and answers its cards' buy buttons; a catalogue that
// grew or shrank since the cards were built gets its cards built anew.
// A purchase the player cannot afford asks, through the confirm dialog,
// whether to go to the store's currency page.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>
#include <string>

namespace Game
{
class NewContentBanner;
class StoreTabScreen;

class StoreItemList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(StoreItemList, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    static constexpr char kGridChild[] = "Grid";
    static constexpr char kCardPrefix[] = "Card";
    static constexpr char kCardSeparator[] = "_";
    // The card's buy button sits this many levels below the card object.
    static constexpr int32_t kButtonDepth = 3;

    void ctor();
    void Awake();
    virtual void OnEnable();
    void Refresh();
    void Reposition();
    virtual void OnBuyClicked(brisol::Ref<OrvexEngine::GameObject>) {}

    // A card's name: prefix, the sort value, separator, the id, the numbers
    // four digits wide so names order as the entries do.
    static std::string CardName(int32_t sortValue, int32_t id);
    // The card object whose buy button this is; none when it is not deep enough.
    static brisol::Ref<OrvexEngine::GameObject> CardOfButton(const brisol::Ref<OrvexEngine::GameObject>& button);

    // The store that hosts the page, with its controller component.
    brisol::Ref<OrvexEngine::GameObject> storeRoot;
    brisol::Ref<OrvexEngine::GameObject> container;
    // The card prefab; loaded from the list's resource path when the page sets none.
    brisol::Ref<OrvexEngine::GameObject> cardPrefab;
    brisol::Ref<ObjectList> cards;
    // The banner of newly downloaded entries among the store's children.
    brisol::Ref<NewContentBanner> banner;

protected:
    virtual int32_t EntryCount() { return 0; }
    virtual void SortEntries() {}
    virtual const char* CardPrefabPath() { return ""; }
    // Writes entry i, the store root and the owner into a new card.
    virtual void SetUpCard(const brisol::Ref<OrvexEngine::GameObject>&, int32_t) {}
    // Shows entry i on the card (and refreshes it).
    virtual void BindCard(const brisol::Ref<OrvexEngine::GameObject>&, int32_t) {}
    virtual std::string EntryCardName(int32_t) { return std::string(); }
    // The numbering of the save data's newly downloaded entries the list's
    // banner counts; a list without a banner says kNoBanner.
    static constexpr int32_t kNoBanner = -1;
    virtual int32_t BannerKind() { return kNoBanner; }
    // Whether a refresh renames card i after the entry it now shows.
    virtual bool RenamesCardsOnRefresh() { return true; }

    GameLogger& Logger();
    brisol::Ref<StoreTabScreen> Controller();
    // Asks whether to go to the currency page; the store answers.
    void AskForCurrency();
    static void RefreshCounters();

private:
    void BuildCards();
    void ShowBanner();
    void DestroyCards();
    brisol::Ref<OrvexEngine::GameObject> CreateCard(int32_t index);

    std::shared_ptr<GameLogger> m_Logger;
};
} // namespace Game
