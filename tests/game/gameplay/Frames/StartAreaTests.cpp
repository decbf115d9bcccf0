// The environment's start prefab under the run controller's start-area
// parent: loaded once, replaced whole by a reload, and the screen overlay
// the runner fades is always the one of the copy that hangs there now.

#include "game/gameplay/RunController.h"
#include "game/objects/ScreenOverlay.h"
#include "tests/game/gameplay/Frames/EnvironmentFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;

// Registers one environment whose definition names a start prefab, with a screen overlay as the
// prefab's child, and points a bare run controller at it. The tests then call the controller's
// load and reload directly and judge the result by what hangs under the parent.
class StartAreaTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        ProvideCatalogue({{"Harbour", "harbour"}});
        ProvideDefinition("Harbour", 1,
                          "\"startPrefabName\": \"start/harbour\", \"startAreaName\": \"area/harbour\"");
        ProvideGameObject("area/harbour");
        prefab = Make("start/harbour");
        const Ref<GameObject> sheet = Make("Overlay");
        sheet->get_transform()->set_parent(prefab->get_transform());
        sheet->AddComponent<Game::ScreenOverlay>();
        // The definition's start prefab name leads to this object through its instance ID, so a
        // load has a real source to copy.
        ProvideObject("start/harbour", ScriptingObjectGetInstanceID(prefab.Get()));
        NewManager();
        controller = Make("Run")->AddComponent<Game::GameController>();
        parent = Make("StartAreaParent")->get_transform();
        controller->startAreaParent = parent;
        // Matches the index given to the Harbour definition above.
        controller->environmentIndex = 1;
    }

    // Searches afresh on each call, so after a reload it finds the current copy's overlay, while a
    // reference taken earlier still points at the old one.
    Ref<Game::ScreenOverlay> Overlay() { return parent->GetComponentInChildren<Game::ScreenOverlay>(); }

    Ref<GameObject> prefab;
    Ref<Game::GameController> controller;
    Ref<Transform> parent;
};

TEST_F(StartAreaTest, AReloadReplacesTheStartPrefabAndItsOverlayWhole)
{
    controller->LoadEnvironmentStart();
    ASSERT_EQ(parent->get_childCount(), 1);
    const Ref<Transform> first = parent->GetChild(0);
    EXPECT_NE(first->get_gameObject().Get(), prefab.Get()) << "a copy hangs there, not the prefab";
    EXPECT_EQ(first->get_localPosition(), OrvexEngine::Vector3(0, 0, 0));
    const Ref<Game::ScreenOverlay> overlay = Overlay();
    ASSERT_FALSE(overlay.IsNull());
    EXPECT_EQ(overlay->get_transform()->get_parent().Get(), first.Get());

    controller->ReloadEnvironmentStart(1.0f);
    // No frame has run since the reload, so the old copy must leave the parent within the call
    // itself; only its destruction is given a frame, below.
    ASSERT_EQ(parent->get_childCount(), 1) << "the old copy still hangs there";
    EXPECT_NE(parent->GetChild(0).Get(), first.Get());
    ASSERT_FALSE(Overlay().IsNull());
    EXPECT_NE(Overlay().Get(), overlay.Get()) << "the overlay found is the old copy's";
    Frame(1.0 / 60.0);
    EXPECT_FALSE(static_cast<bool>(first)) << "the old copy is destroyed";
}

TEST_F(StartAreaTest, WithoutAParentOrAStartPrefabNothingIsLoaded)
{
    // The prefab can still be found here, so the missing parent alone has to stop the reload.
    controller->startAreaParent = nullptr;
    controller->ReloadEnvironmentStart(1.0f);
    controller->startAreaParent = parent;
    // The definition still names the prefab, but the name no longer leads to an object.
    m_Resources->m_Container.erase("start/harbour");
    controller->LoadEnvironmentStart();
    EXPECT_EQ(parent->get_childCount(), 0);
}
} // namespace
