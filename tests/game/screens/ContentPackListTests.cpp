/*
 * Exercises the content pack list from the page down to a single button. The set-up hands a button
 * prefab to a resource manager in the engine's manager table; a test then enables a page, waits a
 * frame and reads what the list put into its grid: button names, localization keys, badge counts
 * and active states. The atlas flag, the pack-needed flag and the save store are shared state
 * outside the page, so a test sets them before it makes the page that depends on them.
 */
#include "Runtime/Resources/ResourceManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/ContentPackButton.h"
#include "game/screens/ContentPackList.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::ContentPackButton;
using Game::ContentPackList;
using testing::ElementsAre;

// The content list's pack page over the game's services, its buttons made
// from a prefab the resources hold under the list's path: title,
// description, icon and status children, and the two state objects three
// levels below the button, each with its button message.
class ContentPackListTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        // Set before the base set-up and cleared after the base tear-down, so date reads in either
        // have a clock behind them.
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        MenuScreensTest::SetUp();
        Make("GameRoot")->AddComponent<Game::ServiceRegistry>();
        Frame(0.02);
        m_Save = Game::ServiceRegistry::Get<Game::SaveDataStore>();
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
        const Ref<OrvexEngine::GameObject> prefabs = Make("Prefabs");
        // Under an inactive parent the prefab is inactive in the hierarchy while its own active
        // flag stays set, so a copy placed in an active grid is live at once.
        prefabs->SetActive(false);
        const Ref<OrvexEngine::GameObject> button = ButtonPrefab();
        button->get_transform()->set_parent(prefabs->get_transform());
        // The container maps a path to an instance ID, so a load by path finds the prefab without
        // an asset file.
        m_Resources->m_Container.emplace("ui/cards/contentpackbutton",
                                         PPtr<Object>(ScriptingObjectGetInstanceID(button.Get())));
        // Drops what the set-up logged, so a test starts from an empty log.
        m_Log.Take();
    }

    void TearDown() override
    {
        // Taken out of the table before the base tear-down, mirroring the set-up, which put it in
        // after the base was ready.
        SetManagerInTable(kResourceManager, nullptr);
        MenuScreensTest::TearDown();
        brisol::SetWallClockSource(nullptr);
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    Ref<OrvexEngine::GameObject> ButtonPrefab()
    {
        const Ref<OrvexEngine::GameObject> button = Make("PackButton");
        button->AddComponent<Game::BadgeDisplay>();
        const Ref<ContentPackButton> view = button->AddComponent<ContentPackButton>();
        // Each path constant serves as the name of a direct child, so Find from the button with
        // the same constant reaches that label.
        for (const char* path : {ContentPackButton::kTitlePath, ContentPackButton::kDescriptionPath,
                                 ContentPackButton::kStatusPath})
        {
            const Ref<OrvexEngine::GameObject> label = Under(button, path);
            label->AddComponent<Toolkit::UITextLabel>();
            label->AddComponent<Toolkit::UILocalize>();
        }
        Under(button, ContentPackButton::kIconPath)->AddComponent<Toolkit::UISprite>();
        const Ref<OrvexEngine::GameObject> states = Under(Under(button, "Body"), "States");
        // The order counts: the tests index stateObjects with kAvailableState and kInstalledState.
        for (const char* state : {"Available", "Installed"})
        {
            const Ref<OrvexEngine::GameObject> object = Under(states, state);
            // Just the method name is set; the target stays empty for the list to fill in, which
            // the first test checks.
            object->AddComponent<Toolkit::UIButtonMessage>()->functionName = Text("OnPackButton");
            view->stateObjects->Add(object);
        }
        view->buttonBehaviour = button->AddComponent<Toolkit::UIButtonScale>();
        return button;
    }

    // The page with its grid, enabled on a device with or without the
    // fallback atlases.
    Ref<ContentPackList> Page(bool fallbackAtlases)
    {
        m_Manager->fallbackAtlases = fallbackAtlases;
        const Ref<OrvexEngine::GameObject> page = Make("PackPage");
        // Inactive while it is put together, so the list is enabled with its container in place
        // and the atlas flag already set.
        page->SetActive(false);
        Under(page, ContentPackList::kContainerPath)->AddComponent<Toolkit::UIGrid>();
        const Ref<ContentPackList> list = page->AddComponent<ContentPackList>();
        page->SetActive(true);
        Frame(0.02);
        return list;
    }

    // Follows the grid's child order, so a comparison with ElementsAre checks the order of the
    // buttons as well as their names.
    static std::vector<std::string> ButtonNames(const Ref<ContentPackList>& list)
    {
        std::vector<std::string> names;
        const Ref<OrvexEngine::Transform> grid = list->container->get_transform();
        for (int32_t index = 0; index < grid->get_childCount(); ++index)
            names.push_back(grid->GetChild(index)->get_gameObject()->get_name()->ToUTF8());
        return names;
    }

    // Null when the grid has no child of that name; a caller that can't count on the button has to
    // check first.
    static Ref<ContentPackButton> Button(const Ref<ContentPackList>& list, const char* name)
    {
        const Ref<OrvexEngine::Transform> found = list->container->get_transform()->Find(Text(name));
        return found ? found->GetComponent<ContentPackButton>() : nullptr;
    }

    // A null key reads as an empty string, so a check can't tell the two apart. The path must lead
    // to a child with a localize component.
    static std::string Key(const Ref<ContentPackButton>& button, const char* path)
    {
        const Ref<Toolkit::UILocalize> localize =
            button->get_transform()->Find(Text(path))->GetComponent<Toolkit::UILocalize>();
        return localize->key ? localize->key->ToUTF8() : std::string();
    }

    Ref<Game::SaveDataStore> m_Save;
    ResourceManager* m_Resources = nullptr;
};

// Pack1 keeps its name when it is the sole button, so the number follows the entry and not its
// place in the grid.
TEST_F(ContentPackListTest, ADeviceWithoutFallbackAtlasesListsOnlyTheEnvironments)
{
    EXPECT_THAT(ButtonNames(Page(true)), ElementsAre("Pack0", "Pack1"));
    const Ref<ContentPackList> list = Page(false);
    EXPECT_THAT(ButtonNames(list), ElementsAre("Pack1"));
    const Ref<ContentPackButton> environments = Button(list, "Pack1");
    ASSERT_TRUE(environments);
    EXPECT_EQ(Key(environments, ContentPackButton::kTitlePath), "ui.content.environments.title");
    EXPECT_EQ(environments->owner, list->get_gameObject());
    // Both state objects must send to the page's object rather than to the button, so a press
    // reaches the list whichever state is showing.
    for (const Ref<OrvexEngine::GameObject>& state : *environments->stateObjects)
        EXPECT_EQ(state->GetComponent<Toolkit::UIButtonMessage>()->target, list->get_gameObject());
}

// Environments all present show as installed on every device, the pack
// still needed as one to download.
TEST_F(ContentPackListTest, TheEntriesShowWhetherTheirContentIsInstalledOnEveryDevice)
{
    // A static flag, so it is set anew before each page. While it is true Pack0 reads as
    // available; Pack1 reads as installed under either value.
    Game::AtlasPackDownloader::packNeeded = true;
    const Ref<ContentPackList> offered = Page(true);
    EXPECT_EQ(Key(Button(offered, "Pack0"), ContentPackButton::kStatusPath), ContentPackButton::kAvailableKey);
    EXPECT_EQ(Key(Button(offered, "Pack1"), ContentPackButton::kStatusPath), ContentPackButton::kInstalledKey);
    Game::AtlasPackDownloader::packNeeded = false;
    const Ref<ContentPackList> environmentsOnly = Page(false);
    EXPECT_EQ(Key(Button(environmentsOnly, "Pack1"), ContentPackButton::kStatusPath), ContentPackButton::kInstalledKey);
}

TEST_F(ContentPackListTest, OnlyTheEnvironmentsShowTheNewBadgeUntilTheirButtonIsPressed)
{
    // Both entries go into the category's list before the page exists. The store then reports the
    // pack entry as new, so the -1 on its badge is the list's decision and not a lack of news.
    m_Save->ListOf(ContentPackList::kSeenCategory)->Add(ContentPackList::kAtlasPackEntry);
    m_Save->ListOf(ContentPackList::kSeenCategory)->Add(ContentPackList::kEnvironmentEntry);
    const Ref<ContentPackList> list = Page(true);
    ASSERT_TRUE(m_Save->IsNew(ContentPackList::kSeenCategory, ContentPackList::kAtlasPackEntry));
    // Looks the button up by name at each call, so the check after Refresh holds whether the
    // buttons were kept or rebuilt.
    const auto badge = [&](const char* name) {
        return Button(list, name)->GetComponent<Game::BadgeDisplay>()->get_LastCount();
    };
    EXPECT_EQ(badge("Pack0"), -1) << "unseen, yet never badged";
    EXPECT_EQ(badge("Pack1"), 0);

    const Ref<ContentPackButton> environments = Button(list, "Pack1");
    // Sends the message directly, without a click, so it does not matter which of the two state
    // objects is showing.
    environments->stateObjects->get_Item(ContentPackButton::kAvailableState)
        ->GetComponent<Toolkit::UIButtonMessage>()
        ->Send();
    list->Refresh();
    EXPECT_EQ(badge("Pack1"), -1);
}

// The status and the state shown follow the entry: installed wins over
// available; with neither, no state and a disabled button.
TEST_F(ContentPackListTest, TheButtonShowsTheStateOfItsEntry)
{
    const Ref<ContentPackList> list = Page(true);
    const Ref<ContentPackButton> button = Button(list, "Pack0");
    struct Case
    {
        bool installed;
        bool available;
        const char* status;
        // Index into stateObjects, or -1 for neither.
        int32_t state;
    };
    const Case cases[] = {
        {true, true, ContentPackButton::kInstalledKey, ContentPackButton::kInstalledState},
        {false, true, ContentPackButton::kAvailableKey, ContentPackButton::kAvailableState},
        {false, false, "", -1},
    };
    // The cases share one button, so each Bind must also undo the one before: after the first case
    // the installed object is active, and the second has to hide it.
    for (const Case& c : cases)
    {
        button->Bind(brisol::New<Game::ContentPackEntry>(0, Text("t"), Text("d"), Text("Icon"), c.installed,
                                                         c.available));
        EXPECT_EQ(Key(button, ContentPackButton::kStatusPath), c.status);
        // With c.state at -1 neither 0 nor 1 matches, so both objects must be inactive; with 1,
        // the first must be off and the second on.
        for (int32_t state = 0; state < 2; ++state)
            EXPECT_EQ(button->stateObjects->get_Item(state)->get_activeSelf(), state == c.state) << c.status;
        EXPECT_EQ(button->buttonBehaviour->get_enabled(), c.state >= 0) << c.status;
    }
}
} // namespace
