#include "Runtime/BaseClasses/UnusedAssetMarking.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "game/common/BundleNames.h"
#include "game/data/BundleManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/Closure.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

namespace
{

using Game::EnvironmentSwitcher;
using Game::TrackPiece;

// A switch on the fixture track from environment 1 to 2: the fork, the
// trigger piece 281, the exit piece 282 and the piece after it. The fog is
// the test's to raise, as the runner's white-out would.
class EnvironmentSwitchTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        RegisterLightingClasses();
        PieceChainTest::SetUp();
        RegisterLightingInternalCalls();
        m_Fog = FrameFixture::Make<RenderSettings>();
        // The switch unloads unused assets; a scene's render settings are
        // never among them.
        m_Fog->SetHideFlags(kHideFlagDontUnloadUnusedAsset);
        SetManagerInTable(kRenderSettings, m_Fog);
        m_Fog->m_FogDensity = 1.0f;
        BuildWithModels(1);
        UseEnvironment(1);
        m_Switcher = m_World->AddComponent<EnvironmentSwitcher>();
        EnvironmentSwitcher::add_StateChanged(brisol::MakeClosure<Game::SwitchStateHandler>(
            [](std::vector<int32_t>* states, int32_t state, int32_t) { states->push_back(state); }, &m_States));
        Frame(1.0 / 30);
        m_Log.Take();
    }

    // Frames until the switcher's state is `state`; false past the limit.
    bool RunUntil(int32_t state, int limit = 20000)
    {
        for (int frame = 0; frame < limit && m_Switcher->get_State() != state; ++frame)
            Frame(1.0 / 30);
        return m_Switcher->get_State() == state;
    }

    void Enter(const brisol::Ref<TrackPiece>& previous, const brisol::Ref<TrackPiece>& current)
    {
        m_Switcher->OnPieceChanged(previous, current);
    }

    // An environment-1 piece whose model the models pool holds.
    int32_t EnvironmentOnePiece()
    {
        return FindId([](const Game::PieceDefinition& d)
                      { return d.Environment == 1 && !EnvironmentSwitcher::IsEnvironmentNeutral(&d) &&
                               d.Variants->get_Count() > 0; });
    }

    // The model name a piece's first variant loads.
    brisol::Ref<brisol::String> ModelNameOf(int32_t id)
    {
        const brisol::Ref<Game::PieceDefinition> definition = m_Generator->GetPieceDefinition(id);
        EXPECT_FALSE(definition.IsNull()) << id;
        for (const brisol::Ref<brisol::String>& variant : definition->Variants->get_Keys())
            return TrackPiece::ResolvedModelName(variant);
        return nullptr;
    }

    void RunWholeSwitch()
    {
        m_Switcher->ArmSwitch(2);
        const brisol::Ref<TrackPiece> fork = NewPiece(55);
        const brisol::Ref<TrackPiece> trigger = NewPiece(EnvironmentSwitcher::kTriggerPieceId);
        Enter(fork, trigger);
        ASSERT_TRUE(RunUntil(5));
        const brisol::Ref<TrackPiece> exit = NewPiece(EnvironmentSwitcher::kExitPieceId);
        Enter(trigger, exit);
        Frame(1.0 / 30);
        Enter(exit, NewPiece(10));
    }

    RenderSettings* m_Fog = nullptr;
    brisol::Ref<EnvironmentSwitcher> m_Switcher;
    std::vector<int32_t> m_States;
};

TEST_F(EnvironmentSwitchTest, ASwitchRunsItsStatesAndLeavesTheTrackInTheNewEnvironment)
{
    const int32_t oldPiece = EnvironmentOnePiece();
    ASSERT_GE(oldPiece, 0);
    brisol::Ref<brisol::String> model;
    for (const brisol::Ref<brisol::String>& name : m_Generator->GetPieceDefinition(oldPiece)->Variants->get_Keys())
        model = TrackPiece::ResolvedModelName(name);
    ASSERT_TRUE(m_Models->get_Prefabs()->ContainsKey(model));

    RunWholeSwitch();
    EXPECT_EQ(m_States, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
    EXPECT_TRUE(EnvironmentSwitcher::IsIdle());
    EXPECT_FALSE(m_Models->get_Prefabs()->ContainsKey(model)) << "the old environment's models are gone";
    EXPECT_FALSE(Game::PooledObject::ModelPools()->ContainsKey(model)) << "and no piece loads them any more";
    EXPECT_TRUE(m_Generator->GetPieceDefinition(oldPiece).IsNull());
    EXPECT_GE(FindId([](const Game::PieceDefinition& d) { return d.Environment == 2; }), 0);
    EXPECT_LT(EnvironmentOnePiece(), 0) << "no piece of the old environment is left";
    EXPECT_EQ(m_Manager->current->index, 2);
    EXPECT_EQ(m_Controller->environmentIndex, 2) << "the controller's start area follows the new environment";
    EXPECT_FALSE(m_Controller->environmentMaterialSetA.IsNull()) << "the environment sets were loaded";
    ASSERT_FALSE(m_Generator->GetPieceDefinition(EnvironmentSwitcher::kExitPieceId).IsNull());
    EXPECT_EQ(m_Generator->GetPieceDefinition(EnvironmentSwitcher::kExitPieceId)->Environment, -1);
    EXPECT_EQ(m_Generator->GetPieceDefinition(EnvironmentSwitcher::kTriggerPieceId)->Environment, 2);
    const std::string report = m_Switcher->TimingsReport()->ToUTF8();
    EXPECT_NE(report.find("total"), std::string::npos) << report;
}

TEST_F(EnvironmentSwitchTest, AResetMidSwitchReturnsToIdleAndALaterSwitchCompletesWithoutAWhiteOut)
{
    m_Switcher->ArmSwitch(2);
    Enter(NewPiece(55), NewPiece(EnvironmentSwitcher::kTriggerPieceId));
    ASSERT_TRUE(RunUntil(3)) << m_Switcher->get_State() << " " << m_States.size();
    EXPECT_FALSE(EnvironmentSwitcher::IsIdle());
    EXPECT_TRUE(m_Switcher->ResetForRun());
    EXPECT_TRUE(EnvironmentSwitcher::IsIdle());
    EXPECT_FALSE(m_Switcher->get_SwitchPending());
    EXPECT_EQ(m_Generator->GetPieceDefinition(EnvironmentSwitcher::kExitPieceId)->Environment, -1);
    for (int frame = 0; frame < 200; ++frame)
        Frame(1.0 / 30);
    EXPECT_EQ(m_Switcher->get_State(), 0) << "the stopped routine does not come back";

    m_States.clear();
    m_Fog->m_FogDensity = 0.0f;
    // A runner that never moves its white-out on.
    m_Runner->set_enabled(false);
    RunWholeSwitch();
    EXPECT_EQ(m_States, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
    const std::vector<std::string> warnings = Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("white-out") != std::string::npos; }),
              2)
        << "each fog wait gave up";
}

// The switch asks the runner by name for its white-out: each fog wait ends
// when the runner has filled the fog, not at the wait's limit, and the
// resets thin it again.
TEST_F(EnvironmentSwitchTest, TheRunnersWhiteOutEndsEachFogWait)
{
    m_Fog->m_FogDensity = 0.0f;
    m_Runner->fogDensityTarget = 0.06f;
    // The runner runs on through a switch.
    m_Runner->IsWaitingToStart = false;
    m_Switcher->ArmSwitch(2);
    Enter(NewPiece(55), NewPiece(EnvironmentSwitcher::kTriggerPieceId));
    ASSERT_TRUE(RunUntil(3));
    EXPECT_TRUE(m_Runner->whiteOutActive);
    ASSERT_TRUE(RunUntil(5));
    const std::vector<std::string> warnings = Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("white-out") != std::string::npos; }),
              0)
        << "a fog wait gave up";
    for (int frame = 0; frame < 60; ++frame)
        Frame(1.0 / 30);
    EXPECT_FALSE(m_Runner->whiteOutActive) << "the last reset ended it";
    EXPECT_FLOAT_EQ(m_Fog->m_FogDensity, 0.06f);
}

// One model may show pieces of the old environment and the neutral pieces
// the switch runs on (the content's special straight shows both): the
// clearing keeps it, or the road under the runner and the next neutral
// piece would lose their model.
TEST_F(EnvironmentSwitchTest, AModelTheNeutralPiecesShareOutlivesTheClearing)
{
    const brisol::Ref<brisol::String> oldName = ModelNameOf(EnvironmentOnePiece());
    const brisol::Ref<brisol::String> neutralName = ModelNameOf(283);
    const brisol::Ref<ScriptLibs::PrefabPool> shared = Game::PooledObject::ModelPools()->get_Item(oldName);
    Game::PooledObject::ModelPools()->set_Item(neutralName, shared);
    const brisol::Ref<brisol::String> prefab = shared->prefab->get_name();

    RunWholeSwitch();
    EXPECT_EQ(m_States, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
    EXPECT_TRUE(Game::PooledObject::ModelPools()->ContainsKey(neutralName));
    EXPECT_TRUE(m_Models->get_Prefabs()->ContainsKey(prefab)) << "the shared model is still pooled";
}

// The runner reports its pieces through their runner links, as the game's
// runner does: the switcher hears the trigger piece and finds the piece the
// runner stands on.
TEST_F(EnvironmentSwitchTest, TheSwitcherFollowsThePiecesTheRunnerReports)
{
    const brisol::Ref<TrackPiece> fork = NewPiece(55);
    const brisol::Ref<TrackPiece> trigger = NewPiece(EnvironmentSwitcher::kTriggerPieceId);
    m_Runner->CurrentPiece = Game::TrackPieceRunnerLink::Of(fork);
    EXPECT_EQ(EnvironmentSwitcher::RunnerPiece().Get(), fork.Get());
    Game::RaisePieceChanged(Game::TrackPieceRunnerLink::Of(fork), Game::TrackPieceRunnerLink::Of(trigger));
    ASSERT_FALSE(m_States.empty());
    EXPECT_EQ(m_States.front(), 1);
}

// A second switch fork laid ahead before the switch began can be met while
// it runs: it must not retarget the switch halfway, whose later steps (the
// materials, the exit piece, the manager's current environment) would then
// follow another environment than the piece table built.
TEST_F(EnvironmentSwitchTest, AForkMetDuringASwitchLeavesItsTargetAlone)
{
    m_Switcher->ArmSwitch(2);
    const brisol::Ref<TrackPiece> trigger = NewPiece(EnvironmentSwitcher::kTriggerPieceId);
    Enter(NewPiece(55), trigger);
    ASSERT_TRUE(RunUntil(3));
    m_Switcher->ArmSwitch(0);
    EXPECT_EQ(m_Switcher->get_TargetEnvironment(), 2);
    EXPECT_FALSE(m_Switcher->get_SwitchPending());
    ASSERT_TRUE(RunUntil(5));
    EXPECT_EQ(m_Generator->GetPieceDefinition(EnvironmentSwitcher::kExitPieceId)->Environment, 2);
    const brisol::Ref<TrackPiece> exit = NewPiece(EnvironmentSwitcher::kExitPieceId);
    Enter(trigger, exit);
    Frame(1.0 / 30);
    Enter(exit, NewPiece(10));
    EXPECT_EQ(m_Manager->current->index, 2);
    EXPECT_EQ(m_States, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
}

// A reset after the clearing began (here once the new table is built) gives
// the next run the environment it still is in: the old environment's rows
// are back and the new one's gone.
TEST_F(EnvironmentSwitchTest, AResetMidSwitchGivesTheRunItsEnvironmentsTableBack)
{
    m_Switcher->ArmSwitch(2);
    Enter(NewPiece(55), NewPiece(EnvironmentSwitcher::kTriggerPieceId));
    ASSERT_TRUE(RunUntil(3));
    ASSERT_LT(EnvironmentOnePiece(), 0) << "the clearing took the old rows out";
    m_Switcher->ResetForRun();
    EXPECT_EQ(m_Manager->current->index, 1);
    EXPECT_GE(EnvironmentOnePiece(), 0);
    EXPECT_LT(FindId([](const Game::PieceDefinition& d) { return d.Environment == 2; }), 0);
}

// Environments 1 and 2 named by bundles that were never downloaded: the
// target's load fails (no file), or is refused (the bundle manager's object
// is switched off, so its load never runs). Either is reported once and the
// switch still runs to its end instead of waiting at the load.
TEST_F(EnvironmentSwitchTest, ASwitchWhoseBundleCannotLoadReportsItAndStillCompletes)
{
    for (const bool managerActive : {true, false})
    {
        SCOPED_TRACE(managerActive ? "the load fails" : "the load is refused");
        const brisol::Ref<OrvexEngine::GameObject> holder = Make("Bundles");
        holder->AddComponent<Game::BundleManager>();
        holder->SetActive(managerActive);
        for (const int32_t index : {1, 2})
            m_Manager->entriesByIndex->set_Item(
                index, Game::EnvironmentCatalogEntry::Make(Text("Fixture"), Text(Game::kKnownBundleNames[index]),
                                                           false, false));
        std::vector<std::string> failed;
        const auto onFailed = brisol::MakeClosure<Game::BundleFailedHandler>(
            [](std::vector<std::string>* names, brisol::Ref<brisol::String> name, int32_t, brisol::Ref<brisol::String>)
            { names->push_back(name->ToUTF8()); },
            &failed);
        Game::BundleManager::add_BundleFailed(onFailed);
        m_States.clear();
        UseEnvironment(1);
        BuildWithModels(1);
        RunWholeSwitch();
        Game::BundleManager::remove_BundleFailed(onFailed);
        EXPECT_EQ(m_States, (std::vector<int32_t>{1, 2, 2, 3, 4, 5, 0, 6, 0}));
        EXPECT_TRUE(EnvironmentSwitcher::IsIdle());
        EXPECT_EQ(m_Manager->current->index, 2);
        EXPECT_EQ(failed, std::vector<std::string>{Game::kKnownBundleNames[2]});
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(EnvironmentSwitchTest, TheTriggerPieceArmsTheStateButTheSwitchWaitsForNeutralPiecesBehind)
{
    const brisol::Ref<TrackPiece> old = NewPiece(EnvironmentOnePiece());
    const brisol::Ref<TrackPiece> trigger = NewPiece(EnvironmentSwitcher::kTriggerPieceId);
    trigger->Previous = old;
    Enter(old, trigger);
    EXPECT_EQ(m_States, (std::vector<int32_t>{1}));
    EXPECT_FALSE(EnvironmentSwitcher::AllNeutralBehind(trigger));
    trigger->Previous = nullptr;
    EXPECT_TRUE(EnvironmentSwitcher::AllNeutralBehind(trigger));
    EXPECT_TRUE(EnvironmentSwitcher::AllNeutralBehind(nullptr));
    Enter(trigger, trigger);
    EXPECT_EQ(m_Switcher->get_State(), 2);
}

TEST_F(EnvironmentSwitchTest, TheKindValueFollowsThePieceAndTheMultiplier)
{
    const std::pair<int32_t, float> cases[] = {{0, 800.0f}, {4, 800.0f}, {-1, 800.0f}, {1, 1000.0f}};
    m_Manager->current->distance8 = 1000.0f;
    for (const auto& [kind, value] : cases)
    {
        const brisol::Ref<TrackPiece> piece = NewPiece(10);
        piece->CarriedValue = kind;
        Enter(nullptr, piece);
        EXPECT_EQ(EnvironmentSwitcher::GetKindValue(), value) << kind;
    }
    m_Runner->HasDistanceMultiplier = true;
    EXPECT_EQ(EnvironmentSwitcher::GetKindValue(), 0.0f);
}

// The draw fixed to 0 (lower candidate) or 1 (higher).
class FixedDrawSwitcher : public EnvironmentSwitcher
{
    BRISOL_CLASS(FixedDrawSwitcher, EnvironmentSwitcher)

public:
    int32_t DrawSide() override { return draw; }
    int32_t draw = 0;
};
} // namespace

BRISOL_REGISTER(FixedDrawSwitcher, "BilmTests", "")
void FixedDrawSwitcher::Bind(brisol::ClassBuilder<FixedDrawSwitcher>&) {}

namespace
{
TEST_F(EnvironmentSwitchTest, TheNextEnvironmentAvoidsTheCurrentAndTheLastChoice)
{
    brisol::RegisterClasses<FixedDrawSwitcher>();
    brisol::Ref<FixedDrawSwitcher> chooser = Make("Chooser")->AddComponent<FixedDrawSwitcher>();
    struct Case
    {
        int32_t current;
        int32_t last;
        int32_t draw;
        int32_t choice;
    };
    const Case cases[] = {{1, 2, 0, 3}, {1, 2, 1, 3}, {2, 0, 0, 1}, {2, 0, 1, 3},
                          {4, 0, 0, 1}, {4, 0, 1, 2}, {4, 1, 1, 2}, {3, 2, 0, 1}};
    for (const Case& c : cases)
    {
        UseEnvironment(c.current);
        chooser->lastChoice = c.last;
        chooser->draw = c.draw;
        EXPECT_EQ(chooser->ChooseNextEnvironment(), c.choice) << c.current << " " << c.last << " " << c.draw;
        EXPECT_EQ(chooser->lastChoice, c.choice);
    }
}
} // namespace
