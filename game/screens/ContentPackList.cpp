/*
 * Builds one card per downloadable pack and keeps the cards in step with the download state. Awake
 * fills the entries and instantiates the cards under the grid container; OnEnable drops the atlas
 * card where that pack is not offered, lays out the grid again and refreshes. Refresh first
 * recomputes the installed flags, then binds each living card to its entry. A card is matched to
 * its entry by the entry's index, not by its place in the button list, so the two lists may differ
 * in length. Taps come back through the card's object name, which therefore has to keep the form
 * ButtonName gives it.
 */
#include "game/screens/ContentPackList.h"

#include "game/common/ListScreenKeys.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/ContentPackButton.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIGrid.h"

namespace Game
{
namespace
{
using brisol::Ref;

using ListScreenKeys::kEnvironmentsTextKey;
using ListScreenKeys::kEnvironmentsTitleKey;
using ListScreenKeys::kPackTextKey;
using ListScreenKeys::kPackTitleKey;
constexpr char kPackIcon[] = "White";
constexpr char kEnvironmentIcon[] = "White";

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// A device whose atlases had to fall back is offered the high-resolution pack.
bool PackOffered()
{
    // Without a UI manager the pack counts as not offered, so an OnEnable that runs before the
    // manager exists removes the atlas card.
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && manager->fallbackAtlases;
}
} // namespace

BRISOL_REGISTER(ContentPackEntry, "Bilm", "Game")
void ContentPackEntry::Bind(brisol::ClassBuilder<ContentPackEntry>& c)
{
    c.Field("titleKey", &ContentPackEntry::titleKey);
    c.Field("descriptionKey", &ContentPackEntry::descriptionKey);
    c.Field("iconName", &ContentPackEntry::iconName);
    c.Field("installed", &ContentPackEntry::installed);
    c.Field("available", &ContentPackEntry::available);
    c.Field("index", &ContentPackEntry::index);
}

void ContentPackEntry::ctor(int32_t entryIndex, Ref<brisol::String> title, Ref<brisol::String> description,
                            Ref<brisol::String> icon, bool isInstalled, bool isAvailable)
{
    index = entryIndex;
    titleKey = std::move(title);
    descriptionKey = std::move(description);
    iconName = std::move(icon);
    installed = isInstalled;
    available = isAvailable;
}

BRISOL_REGISTER(ContentPackList, "Bilm", "Game")
void ContentPackList::Bind(brisol::ClassBuilder<ContentPackList>& c)
{
    c.Field("ownerIndex", &ContentPackList::ownerIndex);
    c.Field("container", &ContentPackList::container, brisol::kFieldPrivate);
    c.Field("buttons", &ContentPackList::buttons, brisol::kFieldPrivate);
    c.Field("entries", &ContentPackList::entries, brisol::kFieldPrivate);
    c.Method<&ContentPackList::Awake>("Awake");
    c.Method<&ContentPackList::OnEnable>("OnEnable");
    c.Method<&ContentPackList::Refresh>("Refresh");
    c.Method<&ContentPackList::OnPackButton>("OnPackButton");
}

void ContentPackList::ctor()
{
    // Both lists exist from construction, so OnEnable and Refresh can run before Awake has filled
    // them: the loops see no buttons and Refresh stops at the empty entry list.
    buttons = brisol::New<ObjectList>();
    entries = brisol::New<EntryList>();
}

std::string ContentPackList::ButtonName(int32_t index)
{
    // The name doubles as the card's identity: CreateButton sets it, while OnEnable and
    // OnPackButton compare against it. Index 1 gives "Pack1".
    return kButtonPrefix + std::to_string(index);
}

void ContentPackList::Awake()
{
    if (const Ref<OrvexEngine::Transform> child = get_transform()->Find(Text(kContainerPath)))
        container = child->get_gameObject();
    // The order of the two Add calls matters: UpdateEntryStates and Refresh use an entry's index
    // as its position in this list, so entry 0 must be added first and entry 1 second. Both start
    // as not installed; the first Refresh sets the real state.
    entries->Add(brisol::New<ContentPackEntry>(kAtlasPackEntry, Text(kPackTitleKey), Text(kPackTextKey),
                                               Text(kPackIcon), false, true));
    entries->Add(brisol::New<ContentPackEntry>(kEnvironmentEntry, Text(kEnvironmentsTitleKey),
                                               Text(kEnvironmentsTextKey), Text(kEnvironmentIcon), false, true));
    Build();
}

void ContentPackList::Build()
{
    // The list is assigned even when there is no container; it is then empty rather than null,
    // which the loops over it rely on.
    buttons = BuildButtons();
    if (!Alive(Ref<brisol::Object>(container.Get())))
        return;
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
    {
        // Sorting is switched off before the layout, so that the cards are not reordered by the
        // grid and keep the order in which they were added.
        grid->sorted = false;
        grid->Relayout();
    }
}

Ref<ContentPackList::ObjectList> ContentPackList::BuildButtons()
{
    const auto built = brisol::New<ObjectList>();
    if (!Alive(Ref<brisol::Object>(container.Get())))
        return built;
    for (const Ref<ContentPackEntry>& entry : *entries)
    {
        const Ref<OrvexEngine::GameObject> button = CreateButton(entry, container);
        // Every card comes from the same prefab path, so after one failed load the rest are not
        // tried; the cards built so far are kept.
        if (!button)
            break;
        built->Add(button);
    }
    return built;
}

Ref<OrvexEngine::GameObject> ContentPackList::CreateButton(const Ref<ContentPackEntry>& entry,
                                                           const Ref<OrvexEngine::GameObject>& parent)
{
    const Ref<OrvexEngine::GameObject> button = PrefabResources::Instantiate(PrefabResources::Load(kButtonPath));
    if (!button)
        return nullptr;
    const Ref<OrvexEngine::Transform> holder = parent->get_transform();
    const Ref<OrvexEngine::Transform> transform = button->get_transform();
    // The parent is set first because the scale and position that follow are local to it. The
    // rotation is a world value, so it is copied from the holder to line the card up with it.
    transform->set_parent(holder);
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    transform->set_rotation(holder->get_rotation());
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    button->set_name(Text(ButtonName(entry->index).c_str()));
    if (const Ref<ContentPackButton> view = button->GetComponent<ContentPackButton>())
    {
        // The card refers to the same entry object as the list, and Refresh later reads the index
        // back through it. A prefab without the view component still yields a named card, which
        // Refresh skips.
        view->entry = entry;
        view->ownerIndex = ownerIndex;
        view->owner = get_gameObject();
    }
    return button;
}

void ContentPackList::Reposition()
{
    if (!Alive(Ref<brisol::Object>(container.Get())))
        return;
    if (const Ref<Toolkit::UIGrid> grid = container->GetComponent<Toolkit::UIGrid>())
        grid->Relayout();
}

void ContentPackList::OnEnable()
{
    if (!PackOffered())
    {
        for (int32_t index = 0; index < buttons->get_Count(); ++index)
        {
            const Ref<OrvexEngine::GameObject> button = buttons->get_Item(index);
            // The card is looked up by name because its position is not fixed: after an earlier
            // removal the environments' card sits at position 0. On later calls no name matches
            // and the loop changes nothing.
            if (!Alive(Ref<brisol::Object>(button.Get())) || button->get_name()->ToUTF8() != ButtonName(kAtlasPackEntry))
                continue;
            // Out of the grid's layout at once; the object goes at the frame's end.
            button->SetActive(false);
            button->get_transform()->set_parent(nullptr);
            OrvexEngine::Object::Destroy(button);
            // Only the button is removed. The entry stays in its list, so the environments keep
            // index 1. Leaving the loop at once also means the shifted positions after RemoveAt
            // are not walked.
            buttons->RemoveAt(index);
            break;
        }
    }
    Reposition();
    Refresh();
}

void ContentPackList::UpdateEntryStates()
{
    // Every device lists the environments, so their state follows the
    // downloads everywhere; the pack's only where it is offered.
    entries->get_Item(kEnvironmentEntry)->installed = ContentDownloadQueue::AreAllAvailable();
    // The pack counts as installed once the downloader no longer reports it as needed. Where it is
    // not offered the flag keeps its last value, and OnEnable has already taken its card away.
    if (PackOffered())
        entries->get_Item(kAtlasPackEntry)->installed = !*AtlasPackDownloader::packNeeded;
}

void ContentPackList::Refresh()
{
    if (entries->get_Count() == 0)
        return;
    // The states are recomputed before any card is bound, so that all cards show the same, current
    // reading.
    UpdateEntryStates();
    for (const Ref<OrvexEngine::GameObject>& button : *buttons)
    {
        if (!Alive(Ref<brisol::Object>(button.Get())))
            continue;
        const Ref<ContentPackButton> view = button->GetComponent<ContentPackButton>();
        if (!view || !view->entry)
            continue;
        const int32_t index = view->entry->index;
        if (index >= 0 && index < entries->get_Count())
            view->Bind(entries->get_Item(index));
    }
}

void ContentPackList::OnPackButton(Ref<OrvexEngine::GameObject> pressed)
{
    if (!Alive(Ref<brisol::Object>(pressed.Get())))
        return;
    Ref<OrvexEngine::Transform> at = pressed->get_transform();
    // Climbs from the tapped object to the card's root, whose name identifies the pack. If the
    // hierarchy ends before three steps are done, `at` becomes null and the tap is ignored;
    // changing the prefab's nesting means changing kButtonDepth too.
    for (int32_t level = 0; level < kButtonDepth && at; ++level)
        at = at->get_parent();
    if (!at)
        return;
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager)
        return;
    const std::string name = at->get_gameObject()->get_name()->ToUTF8();
    if (name == ButtonName(kAtlasPackEntry))
    {
        // The first two arguments tell the packs apart: false, true asks for the atlas pack, and
        // true, false in the other branch asks for the environments. This object is passed along
        // as the one to be answered.
        manager->StartPromptSequence(false, true, true, get_gameObject());
    }
    else if (name == ButtonName(kEnvironmentEntry))
    {
        manager->StartPromptSequence(true, false, true, get_gameObject());
        // The environments are marked as seen before the content list screen refreshes, so the
        // refresh already runs against the updated save data.
        if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
            save->MarkSeen(kSeenCategory, 0);
        if (Alive(Ref<brisol::Object>(manager->contentListScreen.Get())))
            manager->contentListScreen->Refresh();
    }
}
} // namespace Game
