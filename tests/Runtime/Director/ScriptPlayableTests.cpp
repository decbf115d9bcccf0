#include "DirectorTestDoubles.h"

#include "Runtime/Director/DirectorInternalCallList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Playable.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <string>

namespace
{
using brisol::Ref;
using ScriptPlayable = OrvexEngine::Experimental::Director::Playable;
using OrvexEngine::Experimental::Director::FrameData;

std::vector<int32_t> g_PreparedFrames;
std::vector<float> g_TimesSet;

// A script playable with two of the four hooks.
class FrameLogPlayable : public ScriptPlayable
{
    BRISOL_CLASS(FrameLogPlayable, ScriptPlayable)

public:
    void PrepareFrame(FrameData info) { g_PreparedFrames.push_back(info.m_FrameID); }
    void OnSetTime(float time) { g_TimesSet.push_back(time); }
};

// Defines no hook: the director treats it as an engine playable.
class SilentPlayable : public ScriptPlayable
{
    BRISOL_CLASS(SilentPlayable, ScriptPlayable)
};
} // namespace

BRISOL_REGISTER_NAMED(FrameLogPlayable, "Bilm", "Game", "FrameLogPlayable")
void FrameLogPlayable::Bind(brisol::ClassBuilder<FrameLogPlayable>& c)
{
    c.Method<&FrameLogPlayable::PrepareFrame>("PrepareFrame");
    c.Method<&FrameLogPlayable::OnSetTime>("OnSetTime");
}

BRISOL_REGISTER_NAMED(SilentPlayable, "Bilm", "Game", "SilentPlayable")
void SilentPlayable::Bind(brisol::ClassBuilder<SilentPlayable>&) {}

namespace
{
class ScriptPlayableTests : public DirectorFixture
{
protected:
    static void SetUpTestSuite()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<FrameLogPlayable, SilentPlayable>();
        RegisterDirectorInternalCalls();
    }
    ScriptPlayableTests()
    {
        g_PreparedFrames.clear();
        g_TimesSet.clear();
    }

    static Playable* EngineOf(const Ref<ScriptPlayable>& playable)
    {
        return static_cast<Playable*>(playable->m_NativeHandle);
    }
};

TEST_F(ScriptPlayableTests, APlayedScriptPlayableIsPreparedAtPlayThenEveryFrame)
{
    Ref<FrameLogPlayable> root = brisol::New<FrameLogPlayable>();
    TestDirectorPlayer player;
    player.Play(EngineOf(root));
    EXPECT_FALSE(player.GetBinding()->GetFrameData().jobSafe);

    RunFrame();
    RunFrame();

    EXPECT_EQ(g_PreparedFrames, (std::vector<int32_t>{0, 1, 2}));
    root->Dispose();
}

TEST_F(ScriptPlayableTests, SetTimeStopsAtAScriptClassWithoutTheHookOnlyWhenItHasOthers)
{
    Ref<FrameLogPlayable> logging = brisol::New<FrameLogPlayable>();
    Ref<SilentPlayable> silent = brisol::New<SilentPlayable>();
    Ref<FrameLogPlayable> leaf = brisol::New<FrameLogPlayable>();
    ASSERT_TRUE(ScriptPlayable::Connect(silent, logging));
    ASSERT_TRUE(ScriptPlayable::Connect(leaf, silent));
    EXPECT_TRUE(EngineOf(silent)->IsJobSafe());

    logging->set_time(1.5);

    // The silent class has no hooks at all, so it passes the time on.
    EXPECT_EQ(g_TimesSet, (std::vector<float>{1.5f, 1.5f}));

    // The logging class lacks OnSetPlayState: its own state changes, its
    // inputs' do not.
    logging->set_state(OrvexEngine::Experimental::Director::PlayState::Paused);
    EXPECT_EQ(logging->get_state(), OrvexEngine::Experimental::Director::PlayState::Paused);
    EXPECT_EQ(silent->get_state(), OrvexEngine::Experimental::Director::PlayState::Playing);
    for (const Ref<ScriptPlayable>& playable :
         {Ref<ScriptPlayable>(logging), Ref<ScriptPlayable>(silent), Ref<ScriptPlayable>(leaf)})
        playable->Dispose();
}

TEST_F(ScriptPlayableTests, PortsWeightsAndIndexChecks)
{
    Ref<SilentPlayable> source = brisol::New<SilentPlayable>();
    Ref<SilentPlayable> target = brisol::New<SilentPlayable>();
    EXPECT_EQ(target->get_inputCount(), 0);
    EXPECT_EQ(target->get_outputCount(), 1);
    EXPECT_TRUE(target->GetOutput(0).IsNull());

    ASSERT_TRUE(ScriptPlayable::Connect(source, target));
    EXPECT_TRUE(target->SetInputWeight(0, -0.5f));
    EXPECT_EQ(target->GetInputWeight(0), 1.0f);
    EXPECT_EQ(PlayableGetInputWeightInternal(target.Get(), 5), -1.0f);
    EXPECT_EQ(target->GetInput(0).Get(), source.Get());
    EXPECT_EQ(source->GetOutput(0).Get(), target.Get());

    const RaisedScriptException raised = CatchRaised([&] { target->SetInputWeight(-1, 0.5f); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<brisol::IndexOutOfRangeException>());
    source->Dispose();
    target->Dispose();
}

TEST_F(ScriptPlayableTests, DisposingReleasesOnceAndTheWrapperThenEqualsNull)
{
    Ref<SilentPlayable> first = brisol::New<SilentPlayable>();
    Ref<SilentPlayable> second = brisol::New<SilentPlayable>();
    Director().RunStage(2);
    ASSERT_EQ(Director().GetOwnedPlayableCount(), 2u);

    first->Dispose();
    first->Dispose();
    Director().RunStage(2);

    EXPECT_EQ(Director().GetOwnedPlayableCount(), 1u);
    const RaisedScriptException raised = CatchRaised([&] { first->get_inputCount(); });
    EXPECT_EQ(raised.exceptionClass, brisol::ClassOf<brisol::NullReferenceException>());
    EXPECT_EQ(raised.message, "GetRef");
    EXPECT_TRUE(ScriptPlayable::ComparePlayables(first, Ref<ScriptPlayable>()));
    EXPECT_FALSE(ScriptPlayable::ComparePlayables(second, Ref<ScriptPlayable>()));
    second->Dispose();
    EXPECT_TRUE(ScriptPlayable::ComparePlayables(first, second));
}

TEST_F(ScriptPlayableTests, AResetDestroysScriptPlayablesAndTheirWrappersReadAsDestroyed)
{
    Ref<FrameLogPlayable> root = brisol::New<FrameLogPlayable>();
    Ref<SilentPlayable> input = brisol::New<SilentPlayable>();
    ASSERT_TRUE(ScriptPlayable::Connect(input, root));
    TestDirectorPlayer player;
    player.Play(EngineOf(root));

    Director().Reset();

    EXPECT_FALSE(root->IsAlive());
    EXPECT_FALSE(input->IsAlive());
    EXPECT_EQ(Director().GetOwnedPlayableCount(), 0u);
    // Nothing of the destroyed graph is walked any more.
    RunFrame();
    EXPECT_EQ(g_PreparedFrames, std::vector<int32_t>{0});
}
} // namespace
