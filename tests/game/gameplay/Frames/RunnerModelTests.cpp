// The runner's character model: the selected character's prefab from the
// resources dressed on the runner, its colour fades, the weight fade of an
// animation state and the rider's delayed activation.

#include "tests/game/gameplay/Frames/AllocationProbe.h"
#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "game/gameplay/CharacterRig.h"
#include "game/data/CharacterDefinition.h"
#include "game/gameplay/Environment.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Material.h"
#include "scriptapi/MeshRenderer.h"
#include "tests/support/ShaderTestDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr char kTintedShader[] =
    "Shader \"Test/Tinted\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } SubShader { Pass { "
    "Program \"vp\" { SubProgram \"gles3 \" { \"tint-vp\" } } "
    "Program \"fp\" { SubProgram \"gles3 \" { \"tint-fp\" } } } } }";

class RunnerModelTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RegisterShaderClasses();
        RegisterMeshClasses();
        RegisterAnimationClasses();
        RegisterPhysicsClasses();
        RunnerFrameTest::SetUp();
        RegisterShaderInternalCalls(nullptr);
        RegisterCameraInternalCalls();
        SetGfxDevice(&m_ShaderDevice);
        ShaderKeywords::Create();
        InitializeShaderTags();
        RegisterAnimationInternalCalls();
        RegisterPhysicsInternalCalls();
        PhysicsManager* physics = FrameFixture::Make<PhysicsManager>();
        SetManagerInTable(kPhysicsManager, physics);
        physics->AwakeFromLoad(kDidLoadFromDisk);
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);

        // A runner with a body collider, as the scene's runner has.
        const Ref<GameObject> body = Make("Body");
        collider = body->AddComponent<OrvexEngine::SphereCollider>();
        runner = body->AddComponent<Game::PlayerCharacter>();
        runner->run = &run;
        const Ref<Game::StateRegistry> registry = Make("State")->AddComponent<Game::StateRegistry>();
        if (registry->Characters->get_Count() == 0)
            registry->Characters->Add(brisol::New<Game::CharacterDefinition>(0));
        m_Log.Take();
    }

    void TearDown() override
    {
        collider = nullptr;
        Shader::ProcessPendingShaderChanges();
        RunnerFrameTest::TearDown();
        SetManagerInTable(kPhysicsManager, nullptr);
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // A character prefab under the path: a rig with a tinted body renderer,
    // a rider with its own animation, and an animation that knows the clips.
    Ref<GameObject> ProvideCharacter(std::string path, float radius, float height)
    {
        const Ref<GameObject> model = brisol::New<GameObject>(Text("Character"));
        const Ref<Game::CharacterRig> rig = model->AddComponent<Game::CharacterRig>();
        rig->radius = radius;
        rig->height = height;
        const Ref<GameObject> drawn = Make("Mesh");
        drawn->get_transform()->set_parent(model->get_transform());
        rig->modelRenderer = drawn->AddComponent<OrvexEngine::MeshRenderer>();
        rig->normalMaterial = brisol::New<OrvexEngine::Material>(Text(kTintedShader));
        const Ref<GameObject> animated = Make("Skeleton");
        animated->get_transform()->set_parent(model->get_transform());
        AddClips(animated, {"run", "jump_a", "section_in"});
        rig->rider = Make("Rider");
        rig->rider->get_transform()->set_parent(model->get_transform());
        AddClips(rig->rider, {"section_in"});
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
        m_Resources->m_Container.emplace(path, PPtr<Object>(ScriptingObjectGetInstanceID(model.Get())));
        return model;
    }

    Ref<OrvexEngine::Animation> AddClips(const Ref<GameObject>& holder, std::initializer_list<const char*> names)
    {
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : names)
        {
            AnimationClip* clip = FrameFixture::Make<AnimationClip>();
            clip->SetName(name);
            clip->m_Legacy = true;
            clip->AwakeFromLoad(kDidLoadFromDisk);
            clips.push_back(clip);
        }
        const Ref<OrvexEngine::Animation> animation = holder->AddComponent<OrvexEngine::Animation>();
        auto* native = static_cast<Animation*>(animation->m_NativeObjectPtr);
        native->SetClips(clips);
        native->SetClip(clips.front());
        return animation;
    }

    Color ModelColor()
    {
        return runner->modelRenderer->get_material()->GetColor(Text("_Color"));
    }

    ResourceManager* m_Resources = nullptr;
    Ref<OrvexEngine::SphereCollider> collider;
    // Makes the tinted shader's programs, so that its colour property exists.
    ShaderTestDevice m_ShaderDevice;
};

// The selected character's model stands on the runner, sizes its collider
// and becomes the model the animation groups play on; loading again
// replaces it.
TEST_F(RunnerModelTest, TheSelectedCharacterIsDressedOnTheRunner)
{
    const Ref<GameObject> prefab = ProvideCharacter(Game::CharacterModelPath(0), 0.45f, 0.9f);
    runner->get_transform()->set_position(Vector3(2.0f, 0.0f, 5.0f));
    runner->LoadCharacterModel();
    ASSERT_TRUE(runner->characterModel);
    EXPECT_NE(runner->characterModel.Get(), prefab.Get());
    const Ref<OrvexEngine::Transform> placed = runner->characterModel->get_transform();
    EXPECT_EQ(placed->get_parent().Get(), runner->get_transform().Get());
    EXPECT_EQ(placed->get_position(), Vector3(2.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(static_cast<SphereCollider*>(collider->m_NativeObjectPtr)->GetRadius(), 0.45f);
    EXPECT_EQ(collider->get_center(), Vector3(0.0f, 0.9f + 0.16f, 0.0f));
    ASSERT_TRUE(runner->ModelAnimation);
    EXPECT_EQ(brisol::StringToUTF8(runner->ModelAnimation->get_gameObject()->get_name().Get()), "Skeleton");
    EXPECT_TRUE(runner->modelRenderer);
    EXPECT_NE(runner->modelRenderer.Get(), prefab->GetComponent<Game::CharacterRig>()->modelRenderer.Get());
    EXPECT_FALSE(runner->GetRiderObject()->get_activeSelf()) << "the rider waits for a section";

    const Ref<GameObject> first = runner->characterModel;
    runner->LoadCharacterModel();
    Step();
    EXPECT_FALSE(Game::IsPresent(first));
    EXPECT_TRUE(Game::IsPresent(runner->characterModel));
}

// With a model, asking for the animation groups and refreshing the run
// clip's speed take no memory.
TEST_F(RunnerModelTest, TheGroupQueriesTakeNoMemory)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    runner->LoadCharacterModel();
    ASSERT_TRUE(runner->ModelAnimation);
    EXPECT_FALSE(TakesMemory(
        [&]
        {
            for (const int group : {0, 17, 31})
                runner->IsGroupPlaying(group);
            runner->IsRiderGroupPlaying(15);
            runner->UpdateRunAnimationSpeed(0);
        }));
}

// Without a registry the old model stays; without a prefab there is none.
TEST_F(RunnerModelTest, AMissingRegistryOrPrefabIsReported)
{
    m_Log.Take();
    runner->LoadCharacterModel();
    EXPECT_FALSE(runner->characterModel);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), Contains(HasSubstr(Game::CharacterModelPath(0))));

    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    runner->LoadCharacterModel();
    const Ref<GameObject> model = runner->characterModel;
    Game::StateRegistry::Instance()->get_gameObject()->SetActive(false);
    OrvexEngine::Object::DestroyImmediate(Game::StateRegistry::Instance());
    runner->LoadCharacterModel();
    EXPECT_EQ(runner->characterModel.Get(), model.Get());
}

// A selection outside the character list takes its first character, as the
// registry does; a prefab without a rig is dressed without a renderer, and
// what needs one passes over it.
TEST_F(RunnerModelTest, AnOddSelectionOrPrefabStillDressesTheRunner)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    Game::StateRegistry::Instance()->GetPlayerRecord()->SelectedCharacter = 7;
    runner->LoadCharacterModel();
    EXPECT_TRUE(runner->modelRig);

    const Ref<GameObject> bare = brisol::New<GameObject>(Text("Bare"));
    m_Resources->m_Container.erase("characters/character0");
    m_Resources->m_Container.emplace("characters/character0", PPtr<Object>(ScriptingObjectGetInstanceID(bare.Get())));
    runner->LoadCharacterModel();
    ASSERT_TRUE(runner->characterModel);
    EXPECT_FALSE(runner->modelRig || runner->modelRenderer || runner->ModelAnimation);
    runner->FadeModelColor(Color::get_red(), 0.0f);
    runner->SetRiderActiveDelayed(true, 0.0f);
    runner->SetModelVisible(false);
    runner->PlayAnimationGroup(15, false, true, 0.1f, true, OrvexEngine::PlayMode::AllLayers);
    EXPECT_FALSE(runner->IsRiderGroupPlaying(15));
}

// A fade of no duration colours the model at once; a timed one moves
// towards its colour each frame and a newer fade stops the older.
TEST_F(RunnerModelTest, ColourFadesReachTheirColourAndTheNewestWins)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    runner->LoadCharacterModel();
    runner->FadeModelColor(Color::get_black(), 0.0f);
    EXPECT_EQ(ModelColor(), Color::get_black());

    runner->FadeModelColor(Color::get_red(), 0.5f);
    Step(10);
    EXPECT_GT(ModelColor().r, 0.2f);
    EXPECT_LT(ModelColor().r, 0.9f);
    runner->FadeModelColor(Color::get_blue(), 0.0f);
    Step(40);
    EXPECT_EQ(ModelColor(), Color::get_blue()) << "the red fade no longer paints";

    runner->FadeModelColor(Color::get_green(), 0.25f);
    Step(20);
    EXPECT_EQ(ModelColor(), Color::get_green());
}

// The weight moves at the speed's size to its target and stops there; a
// speed of 0 or a target that is no number changes nothing.
TEST_F(RunnerModelTest, AWeightFadeStopsAtItsTarget)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    runner->LoadCharacterModel();
    const Ref<brisol::String> clip = Text("jump_a");
    const Ref<OrvexEngine::AnimationState> state = runner->ModelAnimation->get_Item(clip);
    ASSERT_TRUE(state);
    state->set_weight(0.0f);
    for (const float speed : {0.0f, 2.0f})
        runner->StartCoroutine(runner->FadeStateWeight(runner->ModelAnimation, clip, speed,
                                                       std::numeric_limits<float>::quiet_NaN()));
    runner->StartCoroutine(runner->FadeStateWeight(runner->ModelAnimation, clip, -2.0f, 1.0f));
    Step(15);
    EXPECT_GT(state->get_weight(), 0.3f);
    EXPECT_LT(state->get_weight(), 0.7f);
    Step(30);
    EXPECT_FLOAT_EQ(state->get_weight(), 1.0f);
}

// The rider turns on after its delay; mirrored groups play on it too.
TEST_F(RunnerModelTest, TheRiderFollowsItsDelayAndTheMirroredGroups)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    runner->LoadCharacterModel();
    const Ref<GameObject> rider = runner->GetRiderObject();
    runner->SetRiderActiveDelayed(true, 0.25f);
    Step(10);
    EXPECT_FALSE(rider->get_activeSelf());
    Step(10);
    EXPECT_TRUE(rider->get_activeSelf());

    runner->PlayAnimationGroup(15, false, true, 0.1f, true, OrvexEngine::PlayMode::AllLayers);
    EXPECT_TRUE(runner->IsRiderGroupPlaying(15));

    // A request of the model before a reload leaves the new one's rider be.
    runner->SetRiderActiveDelayed(true, 0.25f);
    runner->LoadCharacterModel();
    Step(20);
    EXPECT_FALSE(runner->GetRiderObject()->get_activeSelf());
    runner->PlayAnimationGroup(1, false, false, 0.0f, true, OrvexEngine::PlayMode::AllLayers);
    EXPECT_FALSE(runner->IsRiderGroupPlaying(1));
}

// The death hides the model and leaves the runner dead and still.
TEST_F(RunnerModelTest, TheDeathHidesTheModel)
{
    ProvideCharacter(Game::CharacterModelPath(0), 0.3f, 0.44f);
    FixtureTrack track(4, 20.0f, 4);
    StartOn(track[0], 12.0f);
    ASSERT_TRUE(runner->modelRenderer);
    EXPECT_TRUE(runner->modelRenderer->get_enabled());
    runner->Die(9, 0.0f);
    Step(4);
    EXPECT_TRUE(runner->IsDead);
    EXPECT_FALSE(runner->modelRenderer->get_enabled());
    runner->Revive();
    EXPECT_TRUE(runner->modelRenderer->get_enabled());
}
} // namespace
