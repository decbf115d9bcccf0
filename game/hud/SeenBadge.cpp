/*
 * Start gathers what the badge needs, and Classify turns the name of the card's grandparent into
 * the ids its content is recorded under. Update then tests two points on the badge against the
 * panel each frame, picks the atlas through SetSeen and passes the ids to the save store. Update
 * reads the ids without refreshing them, so a card that comes to show something else needs
 * Classify again.
 */
#include "game/hud/SeenBadge.h"

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/hud/CharacterCard.h"
#include "game/hud/ConsumableCard.h"
#include "game/hud/PowerUpRow.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/UpgradeRow.h"
#include "scriptapi/Transform.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

// The categories one card kind is recorded under; a second of 11 equals kNoCategory, so only the
// first is used.
struct KindCategories
{
    int32_t category;
    int32_t second;
};
// Rows follow the order of kContainerNames, since Classify uses one index for both: "ItemList" is
// at index 2 and takes {2, 8}.
constexpr KindCategories kKinds[SeenBadge::kKindCount] = {{0, 9}, {1, 7}, {2, 8}, {3, 11}, {6, 11}, {5, 10}};

Ref<OrvexEngine::Transform> Grandparent(const Ref<OrvexEngine::Transform>& transform)
{
    const Ref<OrvexEngine::Transform> parent = transform->get_parent();
    return parent ? parent->get_parent() : nullptr;
}
} // namespace

const char* const SeenBadge::kContainerNames[kKindCount] = {"PowerUpList", "UpgradeList",     "ItemList",
                                                            "CurrencyList", "ContentPackList", "CharacterList"};

BRISOL_REGISTER(SeenBadge, "Bilm", "Game")
void SeenBadge::Bind(brisol::ClassBuilder<SeenBadge>& c)
{
    c.Field("sprite", &SeenBadge::sprite, brisol::kFieldPrivate);
    c.Field("panel", &SeenBadge::panel, brisol::kFieldPrivate);
    c.Field("edgeOffset", &SeenBadge::edgeOffset, brisol::kFieldPrivate);
    c.Field("category", &SeenBadge::category, brisol::kFieldPrivate);
    c.Field("secondCategory", &SeenBadge::secondCategory, brisol::kFieldPrivate);
    c.Field("contentId", &SeenBadge::contentId, brisol::kFieldPrivate);
    c.Field("unseenAtlas", &SeenBadge::unseenAtlas, brisol::kFieldPrivate);
    c.Field("seenAtlas", &SeenBadge::seenAtlas, brisol::kFieldPrivate);
    c.Method<&SeenBadge::Start>("Start");
    c.Method<&SeenBadge::Update>("Update");
    c.Method<&SeenBadge::Classify>("Classify");
    c.Method<&SeenBadge::SetSeen>("SetSeen");
}

void SeenBadge::Start()
{
    if (const Ref<OrvexEngine::Transform> child = get_transform()->Find(brisol::NewStringFromUTF8(kSpriteChild)))
        sprite = child->GetComponent<Toolkit::UISprite>();
    if (sprite)
    {
        m_SpriteTransform = sprite->get_transform();
        // Half the sprite's world y scale, taken once, so a later change of scale is not followed.
        // A scale of 0.2 gives 0.1, and a badge at y 1.0 is tested at 0.9 and 1.1.
        edgeOffset = OrvexEngine::Vector3(0.0f, 0.5f * m_SpriteTransform->get_lossyScale().y, 0.0f);
    }
    if (const Ref<UIManager> manager = *UIManager::Instance)
    {
        unseenAtlas = manager->unseenBadgeAtlas;
        seenAtlas = manager->seenBadgeAtlas;
    }
    if (const Ref<OrvexEngine::Transform> holder = Grandparent(get_transform()))
        panel = holder->GetComponent<Toolkit::UIPanel>();
    m_Save = ServiceRegistry::Find<SaveDataStore>();
    Classify();
}

void SeenBadge::Classify()
{
    const Ref<OrvexEngine::Transform> holder = Grandparent(get_transform());
    const Ref<brisol::String> name = holder ? holder->get_gameObject()->get_name() : nullptr;
    const std::string text = name.IsNull() ? std::string() : name->ToUTF8();
    int32_t kind = -1;
    for (int32_t index = 0; index < kKindCount; ++index)
    {
        if (text == kContainerNames[index])
            kind = index;
    }
    // An unknown list name, or no grandparent, leaves the category and id fields as they were.
    if (kind < 0)
        return;
    category = kKinds[kind].category;
    secondCategory = kKinds[kind].second;
    // Cleared first, so a card without its component or its content ends with id 0 and not the id
    // of an earlier call.
    contentId = 0;
    switch (kind)
    {
    case 0:
        if (const Ref<PowerUpRow> card = GetComponent<PowerUpRow>(); card && card->ShownPowerUp)
            contentId = card->ShownPowerUp->Kind;
        break;
    case 1:
        if (const Ref<UpgradeRow> card = GetComponent<UpgradeRow>(); card && card->definition)
            contentId = card->definition->Id;
        break;
    case 2:
        if (const Ref<ConsumableCard> card = GetComponent<ConsumableCard>(); card && card->item)
            contentId = card->item->Id;
        break;
    case 5:
        if (const Ref<CharacterCard> card = GetComponent<CharacterCard>(); card && card->character)
            contentId = card->character->id;
        break;
    default:
        // The currency page's card is id 0; content packs have no card component here yet.
        break;
    }
}

void SeenBadge::Update()
{
    if (!sprite || !m_SpriteTransform)
        return;
    const OrvexEngine::Vector3 position = m_SpriteTransform->get_position();
    // Both points must show, so a badge half scrolled off counts as unseen. Without a panel it
    // counts as visible.
    const bool visible = !panel || (panel->ShowsPoint(position - edgeOffset) && panel->ShowsPoint(position + edgeOffset));
    SetSeen(visible);
    if (!visible || !m_Save)
        return;
    // Reached on every frame the badge is in view, not just the first.
    m_Save->MarkSeen(category, contentId);
    if (secondCategory != kNoCategory)
        m_Save->MarkSeen(secondCategory, contentId);
}

void SeenBadge::SetSeen(bool seen)
{
    if (sprite)
        sprite->set_atlas(seen ? seenAtlas : unseenAtlas);
}
} // namespace Game
