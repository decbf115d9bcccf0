#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Resources/ResourceManager.h"
#include "game/common/FixedResources.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/HubScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/NotifyPanel.h"
#include "game/screens/RunHud.h"
#include "game/screens/StatusBar.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/ReenteringListScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using OrvexEngine::Vector3;
using testing::HasSubstr;

class UIManagerPartsTest : public ScreensFrameTest
{
};

TEST_F(UIManagerPartsTest, AMissingPrefabLogsOneErrorWithItsPathAndLeavesTheReferenceEmpty)
{
    Wake(true);

    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(errors.size(), 22u);
    EXPECT_THAT(errors.front(), HasSubstr("ui/parts/StatusBar"));
    EXPECT_THAT(errors.back(), HasSubstr("ui/parts/NotifyPanel"));
    EXPECT_TRUE(m_Manager->statusBar.IsNull());
    EXPECT_TRUE(m_Manager->notifyPanel.IsNull());
    // Hiding and the run view skip the empty references.
    m_Manager->HideAllScreens();
    m_Manager->ShowRunView();
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

// The content check holds the content to the game's list of fixed
// resources: the manager's part paths must be that list's, in field order.
TEST_F(UIManagerPartsTest, ThePartPathsAreTheFixedResourcesTheContentIsCheckedFor)
{
    Wake(true);

    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(errors.size(), 22u);
    for (size_t part = 0; part < errors.size(); ++part)
        EXPECT_THAT(errors[part], testing::EndsWith(Game::kFixedResources[part])) << part;
}

TEST_F(UIManagerPartsTest, APartUnderTheManagerIsTakenOnceReadiedAndHidden)
{
    const Ref<Game::StatusBar> bar = AddPart<Game::StatusBar>("Bar");
    const Ref<OrvexEngine::Transform> barTransform = bar->get_transform();
    barTransform->set_localPosition(Vector3(4.0f, 5.0f, 6.0f));
    barTransform->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    const Ref<OrvexEngine::GameObject> ownCamera = Make("Camera");
    ownCamera->get_transform()->set_parent(barTransform);
    const Ref<OrvexEngine::Camera> camera = ownCamera->AddComponent<OrvexEngine::Camera>();
    const Ref<Toolkit::UICamera> cameraEvents = ownCamera->AddComponent<Toolkit::UICamera>();
    const Ref<Game::ConfirmDialog> dialog = AddPart<Game::ConfirmDialog>("Dialog");

    Wake(true);

    EXPECT_EQ(m_Manager->statusBar.Get(), bar.Get());
    EXPECT_EQ(m_Manager->confirmDialog.Get(), dialog.Get());
    EXPECT_EQ(barTransform->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(barTransform->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(camera->get_enabled());
    EXPECT_FALSE(cameraEvents->get_enabled());
    EXPECT_FALSE(bar->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
    // The 20 parts without prefab were each reported once; a second lookup
    // of a found part loads and reports nothing.
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 20u);
    EXPECT_EQ(m_Manager->GetUI<Game::StatusBar>().Get(), bar.Get());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    // The screens woke with the manager's UI camera.
    EXPECT_EQ(bar->uiCamera.Get(), m_Manager->uiCamera.Get());
}

TEST_F(UIManagerPartsTest, AClassTheManagerHoldsNoFieldForHasNoTable)
{
    Wake(false);
    m_Log.Take();

    EXPECT_TRUE(m_Manager->GetUI(brisol::ClassOf<Game::UIPopup>()).IsNull());
    EXPECT_THAT(MessagesOfType(kLogTypeError), testing::ElementsAre(HasSubstr("UIPopup")));
}

TEST_F(UIManagerPartsTest, NotifyPanelAnswersItsTargetWithTheCloseMessageOnly)
{
    const Ref<Game::NotifyPanel> panel = AddPart<Game::NotifyPanel>("Notify");
    Wake(true);
    m_Log.Take();

    panel->Open(nullptr);
    panel->OnClose();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}
// A prefab at a part's path whose root lacks the part: the copy made of it
// goes again at once, an error names the path, and a second lookup makes
// no second copy that stays.
TEST_F(UIManagerPartsTest, APrefabWithoutItsPartLeavesNoCopyBehind)
{
    ResourceManager* resources = GetResourceManager();
    if (resources == nullptr)
    {
        resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, resources);
    }
    const Ref<OrvexEngine::GameObject> prefab = Make("NotABar");
    resources->m_Container.emplace("ui/parts/statusbar", PPtr<Object>(prefab->GetInstanceID()));
    Wake(false);
    m_Log.Take();
    const auto copies = [] {
        const Ref<brisol::Array> all = OrvexEngine::Object::FindObjectsOfType(brisol::TypeOf<OrvexEngine::GameObject>());
        int count = 0;
        for (size_t i = 0; i < all->GetLength(); ++i)
            count += Ref<OrvexEngine::GameObject>::FromObject(all->GetObject(i).Get())->get_name()->ToUTF8() ==
                     "NotABar(Clone)";
        return count;
    };

    for (int lookup = 0; lookup < 2; ++lookup)
    {
        EXPECT_TRUE(m_Manager->GetUI<Game::StatusBar>().IsNull());
        Frame(0.02);
        EXPECT_EQ(copies(), 0) << lookup;
        EXPECT_THAT(MessagesOfType(kLogTypeError),
                    testing::ElementsAre(HasSubstr("ui/parts/StatusBar holds no StatusBar")))
            << lookup;
    }
    resources->m_Container.erase("ui/parts/statusbar");
}

// A part whose Awake asks for its own class while the manager loads it:
// the inner lookup gets nothing (the part is not ready), the outer one the
// one copy made; no lookup loads a copy per wake.
TEST_F(UIManagerPartsTest, ALookupReenteredFromThePartsAwakeLoadsOneCopy)
{
    brisol::RegisterClasses<ReenteringListScreen>();
    ReenteringListScreen::wakes = 0;
    ReenteringListScreen::answeredDuringLoad = false;
    ResourceManager* resources = GetResourceManager();
    if (resources == nullptr)
    {
        resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, resources);
    }
    const Ref<OrvexEngine::GameObject> prefab = Make("Lister");
    prefab->AddComponent<ReenteringListScreen>();
    resources->m_Container.emplace("ui/parts/contentlistscreen", PPtr<Object>(prefab->GetInstanceID()));
    Wake(false);
    m_Log.Take();

    const Ref<Game::ContentListScreen> found = m_Manager->GetUI<Game::ContentListScreen>();

    EXPECT_FALSE(found.IsNull());
    EXPECT_EQ(ReenteringListScreen::wakes, 1);
    EXPECT_FALSE(ReenteringListScreen::answeredDuringLoad);
    EXPECT_EQ(m_Manager->GetUI<Game::ContentListScreen>().Get(), found.Get());
    EXPECT_THAT(MessagesOfType(kLogTypeError), testing::ElementsAre(HasSubstr("ContentListScreen")));
    resources->m_Container.erase("ui/parts/contentlistscreen");
}
} // namespace
