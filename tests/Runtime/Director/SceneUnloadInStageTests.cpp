#include "DirectorTestDoubles.h"

#include "Runtime/Director/DirectorInternalCallList.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Playable.h"
#include "scriptapi/ScriptAPIClasses.h"

namespace
{
using brisol::Ref;
using ScriptPlayable = OrvexEngine::Experimental::Director::Playable;
using OrvexEngine::Experimental::Director::FrameData;

std::vector<int32_t> g_LeafFrames;

// Unloads the scene from inside its own PrepareFrame, as a script that loads
// another level from a hook would.
class UnloadingPlayable : public ScriptPlayable
{
    BRISOL_CLASS(UnloadingPlayable, ScriptPlayable)

public:
    void PrepareFrame(FrameData info)
    {
        if (info.m_FrameID == 1)
            GetDirectorManager().Reset();
    }
};

class LeafPlayable : public ScriptPlayable
{
    BRISOL_CLASS(LeafPlayable, ScriptPlayable)

public:
    void PrepareFrame(FrameData info) { g_LeafFrames.push_back(info.m_FrameID); }
};
} // namespace

BRISOL_REGISTER_NAMED(UnloadingPlayable, "Bilm", "Game", "UnloadingPlayable")
void UnloadingPlayable::Bind(brisol::ClassBuilder<UnloadingPlayable>& c)
{
    c.Method<&UnloadingPlayable::PrepareFrame>("PrepareFrame");
}

BRISOL_REGISTER_NAMED(LeafPlayable, "Bilm", "Game", "LeafPlayable")
void LeafPlayable::Bind(brisol::ClassBuilder<LeafPlayable>& c)
{
    c.Method<&LeafPlayable::PrepareFrame>("PrepareFrame");
}

namespace
{
class SceneUnloadInStageTests : public DirectorFixture
{
protected:
    static void SetUpTestSuite()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<UnloadingPlayable, LeafPlayable>();
        RegisterDirectorInternalCalls();
    }
    SceneUnloadInStageTests() { g_LeafFrames.clear(); }

    static Playable* EngineOf(const Ref<ScriptPlayable>& playable)
    {
        return static_cast<Playable*>(playable->m_NativeHandle);
    }
};

// The walk that ran the unload finishes over live playables; the next stage
// start destroys them all.
TEST_F(SceneUnloadInStageTests, AnUnloadFromAHookDestroysTheGraphAtTheNextStageStart)
{
    Ref<UnloadingPlayable> root = brisol::New<UnloadingPlayable>();
    Ref<LeafPlayable> left = brisol::New<LeafPlayable>();
    Ref<LeafPlayable> right = brisol::New<LeafPlayable>();
    ASSERT_TRUE(ScriptPlayable::Connect(left, root));
    ASSERT_TRUE(ScriptPlayable::Connect(right, root));
    TestDirectorPlayer player;
    player.Play(EngineOf(root));

    RunFrame();

    EXPECT_EQ(g_LeafFrames, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_FALSE(root->IsAlive());
    EXPECT_FALSE(left->IsAlive());
    EXPECT_EQ(Director().GetOwnedPlayableCount(), 0u);
    RunFrame();
    EXPECT_EQ(g_LeafFrames, (std::vector<int32_t>{0, 0, 1, 1}));
}
} // namespace
