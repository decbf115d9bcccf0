// The crate the block pieces place, as the built game scene lays it: its
// reaction to the runner's body entering its trigger, and a crate the props
// pool lays again reacting once more.

#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PieceVariantSet.h"
#include "game/services/ReactionProp.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "tests/game/track/scene/TrackSceneContent.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenGameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
using brisol::Ref;
using Game::ReactionProp;
using Game::TrackPiece;

// A block piece of the first environment: its variant set places one crate.
constexpr int32_t kBlockPiece = 19;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

class ReactionCrateSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        if (!AddTrackSceneContent(s_Shared->content))
        {
            s_Shared->failure = "the game content has no pickup pool";
            return;
        }
        s_Shared->data = s_Shared->built.Path() + "/Data";
        const ToolRun build = s_Shared->content.Build(s_Shared->data);
        s_Shared->failure = build.errors;
        if (build.status != 0)
            return;
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_DIR) + "/Info.txt",
                                   s_Shared->built / "Info.txt");
        const char* arguments[] = {"test", "--bundle", s_Shared->built.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        s_Shared->contentBuilt = true;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_Shared->contentBuilt) << s_Shared->failure;
        GameScene::ForgetEarlierStarts();
        s_Shared->scene = std::make_unique<OffscreenGameScene>(s_Shared->data);
        ASSERT_TRUE(s_Shared->scene->Ready()) << s_Shared->scene->Failure();
        Ref<Game::EnvironmentManager> manager = Game::EnvironmentManager::Instance();
        ASSERT_TRUE(Alive(manager));
        manager->current = manager->definitionsByIndex->get_Item(0);
        Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance();
        ASSERT_TRUE(Alive(generator));
        generator->Init();
        TrackPiece::BuildModelRegistry();
        TrackPiece::PreloadModels();
        // The scene's own runner, standing where the test puts it; the
        // launch's intro and greeting stay out of the way.
        runner = Game::PlayerCharacter::get_Instance();
        ASSERT_TRUE(Alive(runner)) << "the scene holds the runner";
        if (const Ref<Game::GameController> controller = Game::GameController::get_Instance())
        {
            controller->CancelInvoke();
            controller->StopAllCoroutines();
        }
        if (Ref<OrvexEngine::GameObject> ui = OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("UI")))
            ui->SetActive(false);
    }
    void TearDown() override
    {
        runner = nullptr;
        s_Shared->scene.reset();
    }

    // Lays the block piece far from the start area, its crate placed.
    Ref<TrackPiece> LayBlockPiece()
    {
        Ref<TrackPiece> piece = TrackPiece::Create(kBlockPiece);
        EXPECT_TRUE(Alive(piece));
        if (!Alive(piece))
            return nullptr;
        piece->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, 500.0f));
        Ref<Game::PieceVariantSet> set =
            piece->get_gameObject()->GetComponentInChildren<Game::PieceVariantSet>(true);
        EXPECT_TRUE(Alive(set));
        if (!Alive(set))
            return nullptr;
        set->Spawn(false);
        EXPECT_EQ(set->Spawned->get_Count(), 1);
        crate = set->Spawned->get_Count() == 1 ? set->Spawned->get_Item(0) : nullptr;
        return piece;
    }

    Ref<ReactionProp> CrateReaction()
    {
        return Alive(crate) ? crate->GetComponentInChildren<ReactionProp>() : nullptr;
    }

    // The runner's body passes through the crate in two physics frames.
    void RunThroughCrate()
    {
        const OrvexEngine::Vector3 at = crate->get_transform()->get_position();
        runner->get_transform()->set_position(at + OrvexEngine::Vector3(0.0f, 0.0f, -3.0f));
        s_Shared->scene->Scene().Step(2);
        runner->get_transform()->set_position(at);
        s_Shared->scene->Scene().Step(2);
        runner->get_transform()->set_position(at + OrvexEngine::Vector3(0.0f, 0.0f, 3.0f));
        s_Shared->scene->Scene().Step(2);
    }

    struct Shared
    {
        TestContent content{TestContent::Start::kGame};
        TemporaryFolder built;
        std::string data;
        std::string failure;
        bool contentBuilt = false;
        std::unique_ptr<OffscreenGameScene> scene;
    };
    static inline std::unique_ptr<Shared> s_Shared;
    Ref<Game::PlayerCharacter> runner;
    Ref<OrvexEngine::GameObject> crate;
};

// The crate carries its reaction, both objects hidden, with the two clips
// and the chest-open sound; the runner's body entering its trigger sets it
// off, showing at most one of the two objects.
TEST_F(ReactionCrateSceneTest, TheRunnersBodySetsOffTheCratesReaction)
{
    Ref<TrackPiece> piece = LayBlockPiece();
    ASSERT_TRUE(Alive(piece));
    s_Shared->scene->Scene().Step(1);
    Ref<ReactionProp> reaction = CrateReaction();
    ASSERT_TRUE(Alive(reaction)) << "the crate carries its reaction";
    ASSERT_TRUE(Alive(reaction->objectA));
    ASSERT_TRUE(Alive(reaction->objectB));
    EXPECT_FALSE(reaction->objectA->get_activeSelf());
    EXPECT_FALSE(reaction->objectB->get_activeSelf());
    ASSERT_TRUE(Alive(reaction->animation));
    EXPECT_FALSE(reaction->animation->get_Item(reaction->clipA).IsNull());
    EXPECT_FALSE(reaction->animation->get_Item(reaction->clipB).IsNull());
    ASSERT_TRUE(Alive(reaction->sound));
    EXPECT_EQ(reaction->sound->get_name()->ToUTF8(), "chest_open");
    EXPECT_TRUE(Alive(reaction->particlesA));
    EXPECT_TRUE(Alive(reaction->particlesB));
    EXPECT_FALSE(reaction->get_IsTriggered());

    RunThroughCrate();
    EXPECT_TRUE(reaction->get_IsTriggered()) << "the runner's body met the crate's trigger";
    EXPECT_FALSE(reaction->objectA->get_activeSelf() && reaction->objectB->get_activeSelf());
    piece->ReleaseChain();
}

// The props pool lays the same crate again on the next block piece: it
// shows nothing and reacts to the runner once more.
TEST_F(ReactionCrateSceneTest, ACrateThePoolLaysAgainReactsAgain)
{
    Ref<TrackPiece> first = LayBlockPiece();
    ASSERT_TRUE(Alive(first));
    s_Shared->scene->Scene().Step(1);
    Ref<ReactionProp> reaction = CrateReaction();
    ASSERT_TRUE(Alive(reaction));
    RunThroughCrate();
    ASSERT_TRUE(reaction->get_IsTriggered());
    first->ReleaseChain();

    Ref<TrackPiece> second = LayBlockPiece();
    ASSERT_TRUE(Alive(second));
    s_Shared->scene->Scene().Step(1);
    ASSERT_EQ(CrateReaction().Get(), reaction.Get()) << "the pool's one crate, laid again";
    EXPECT_FALSE(reaction->get_IsTriggered());
    EXPECT_FALSE(reaction->objectA->get_activeSelf());
    EXPECT_FALSE(reaction->objectB->get_activeSelf());
    RunThroughCrate();
    EXPECT_TRUE(reaction->get_IsTriggered());
    second->ReleaseChain();
}
} // namespace
