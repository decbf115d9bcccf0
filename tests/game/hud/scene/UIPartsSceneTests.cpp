// The small components as the built bundle holds them: the game scene's
// fade overlay and the text dialog and expandable list prefabs beside the
// UI parts, each played in the running game scene.

#include "game/common/UIPartNames.h"
#include "game/hud/ScreenFader.h"
#include "game/screens/ExpandableList.h"
#include "game/screens/TextDialog.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Collider.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Resources.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/Transform.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

class UIPartsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* arguments[] = {"test", "--bundle", ORVEX_BUILT_BUNDLE};
        foundation::SetProcessArguments(3, arguments);
        GameScene::ForgetEarlierStarts();
        m_Scene = std::make_unique<GameScene>(std::string(ORVEX_BUILT_BUNDLE) + "/Data");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a scene that did not load.
        ASSERT_TRUE(m_Scene->Loaded()) << m_Scene->Failure();
        m_Scene->Step(2);
    }
    void TearDown() override { m_Scene.reset(); }

    // Null when the resource does not load or the copy's root has no T, so callers assert the
    // result before using it. Tests work on an instantiated copy, not on the loaded prefab itself.
    template <typename T>
    static Ref<T> Prefab(const char* path)
    {
        const Ref<OrvexEngine::Object> loaded = OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(path));
        if (!loaded)
            return nullptr;
        const Ref<GameObject> copy = OrvexEngine::Object::Instantiate(OrvexEngine::CastTo<GameObject>(loaded));
        return copy->GetComponent<T>();
    }

    // A missing label and a null text both read as empty, so a comparison with expected words
    // fails instead of dereferencing null. The child itself must not be null.
    static std::string TextOf(const Ref<OrvexEngine::Component>& child)
    {
        const Ref<Toolkit::UITextLabel> label = child->GetComponent<Toolkit::UITextLabel>();
        return label && label->get_text() ? brisol::StringToUTF8(label->get_text().Get()) : std::string();
    }

    // Declared before the scene, so the capture is in place before SetUp loads it and is destroyed
    // after it.
    LogCapture m_Log;
    std::unique_ptr<GameScene> m_Scene;
};

TEST_F(UIPartsSceneTest, TheScenesOverlayIsTheFaderAndFadesTheScreen)
{
    // The static field is read before get_Instance is called, so the fader found is one the scene
    // itself brought; get_Instance must then return that same object.
    const Ref<Game::ScreenFader> fader = *Game::ScreenFader::instance;
    ASSERT_TRUE(fader);
    EXPECT_EQ(brisol::StringToUTF8(fader->get_gameObject()->get_name().Get()), Game::UIPartNames::kFaderObjectName);
    EXPECT_EQ(Game::ScreenFader::get_Instance().Get(), fader.Get());
    EXPECT_EQ(Game::ScreenFader::GetColor(), Color(0.0f, 0.0f, 0.0f, 0.0f));

    Game::ScreenFader::FadeToBlack(0.5f);
    // Forty frames outlast the half-second fade at any rate below 80 frames a second.
    m_Scene->Step(40);
    EXPECT_EQ(fader->GetComponent<OrvexEngine::GUITexture>()->get_color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    // A duration of zero takes effect within the call: parked is checked without another step.
    Game::ScreenFader::FadeToClear(0.0f);
    EXPECT_TRUE(fader->parked);
}

TEST_F(UIPartsSceneTest, TheTextDialogPrefabShowsItsTextsAndAnswersAPress)
{
    const Ref<Game::TextDialog> dialog = Prefab<Game::TextDialog>("ui/parts/TextDialog");
    ASSERT_TRUE(dialog);
    m_Scene->Step(1);
    EXPECT_EQ(dialog->restPosition, Vector3(160.0f, -76.0f, 0.0f));

    // The button texts come in reverse order: the second argument, "No", goes to the second button
    // and the third, "Yes", to the first.
    dialog->ShowCentered(brisol::NewStringFromUTF8("Sure?"), brisol::NewStringFromUTF8("No"),
                         brisol::NewStringFromUTF8("Yes"));
    // The rest position read above has x 160, so 0 cannot be that value left unchanged.
    EXPECT_EQ(dialog->frame->get_transform()->get_position().x, 0.0f);
    EXPECT_EQ(TextOf(dialog->messageLabel), "Sure?");
    EXPECT_EQ(TextOf(dialog->firstButtonLabel), "Yes");
    EXPECT_EQ(TextOf(dialog->secondButtonLabel), "No");
    EXPECT_FALSE(dialog->backdrop->get_gameObject()->get_activeSelf());

    // The first button's message reaches the dialog, which hides.
    const Ref<OrvexEngine::Transform> button =
        dialog->frame->get_transform()->Find(brisol::NewStringFromUTF8("FirstButton"));
    ASSERT_TRUE(button);
    // The message is sent by name, as a real press would arrive, and the dialog must be hidden
    // when the call returns, with no frame between.
    button->get_gameObject()->SendMessage(brisol::NewStringFromUTF8("OnClick"));
    EXPECT_FALSE(dialog->get_gameObject()->get_activeSelf());
}

TEST_F(UIPartsSceneTest, TheExpandableListPrefabsItemOpensAndCloses)
{
    const Ref<Game::ExpandableList> list = Prefab<Game::ExpandableList>("ui/parts/ExpandableList");
    ASSERT_TRUE(list);
    const Ref<OrvexEngine::Transform> item = list->get_transform()->Find(brisol::NewStringFromUTF8("Item"));
    ASSERT_TRUE(item);
    const Ref<OrvexEngine::BoxCollider> box = item->get_gameObject()->GetComponent<OrvexEngine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->get_size(), Vector3(650.0f, 150.0f, 0.0f));

    // The second argument is the item open at the moment, null for none, and the result is the
    // item open afterwards. Passing the same item twice, as below, closes it and returns null.
    EXPECT_EQ(list->Toggle(item->get_gameObject(), nullptr).Get(), item->get_gameObject().Get());
    // Opening is given frames to finish, and the box grows by 125, from 150 to 275. Closing is
    // checked with no step, so the detail and the box must be back at once.
    m_Scene->Step(40);
    EXPECT_EQ(box->get_size(), Vector3(650.0f, 275.0f, 0.0f));
    const Ref<OrvexEngine::Transform> detail =
        item->Find(brisol::NewStringFromUTF8(Game::UIPartNames::kListFirstDetail));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->get_gameObject()->get_activeSelf());
    EXPECT_EQ(detail->get_localPosition(), Vector3(210.0f, 35.0f, 0.0f));

    EXPECT_TRUE(list->Toggle(item->get_gameObject(), item->get_gameObject()).IsNull());
    EXPECT_FALSE(detail->get_gameObject()->get_activeSelf());
    EXPECT_EQ(box->get_size(), Vector3(650.0f, 150.0f, 0.0f));
}
} // namespace
