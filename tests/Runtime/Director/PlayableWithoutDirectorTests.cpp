#include "Runtime/Director/DirectorInternalCallList.h"
#include "Runtime/Director/DirectorManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Playable.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

// A program built without the director module still loads script classes
// deriving from Playable; a script that makes one there must meet a playable
// that is not there, not a fault.
namespace
{
using brisol::Ref;
using ScriptPlayable = OrvexEngine::Experimental::Director::Playable;
using OrvexEngine::Experimental::Director::FrameData;

class StrayPlayable : public ScriptPlayable
{
    BRISOL_CLASS(StrayPlayable, ScriptPlayable)

public:
    void PrepareFrame(FrameData) {}
};
} // namespace

BRISOL_REGISTER_NAMED(StrayPlayable, "Bilm", "Game", "StrayPlayable")
void StrayPlayable::Bind(brisol::ClassBuilder<StrayPlayable>& c)
{
    c.Method<&StrayPlayable::PrepareFrame>("PrepareFrame");
}

namespace
{
class PlayableWithoutDirectorTests : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<StrayPlayable>();
        RegisterDirectorInternalCalls();
    }
};

TEST_F(PlayableWithoutDirectorTests, AScriptPlayableMadeWithoutADirectorReadsAsDestroyed)
{
    ASSERT_FALSE(DirectorManager::Exists());

    Ref<StrayPlayable> playable = brisol::New<StrayPlayable>();

    EXPECT_TRUE(ScriptPlayable::ComparePlayables(playable, Ref<ScriptPlayable>()));
    const RaisedScriptException raised = CatchRaised([&] { playable->get_inputCount(); });
    EXPECT_EQ(raised.message, "GetRef");
    Ref<StrayPlayable> other = brisol::New<StrayPlayable>();
    const RaisedScriptException connecting = CatchRaised([&] { ScriptPlayable::Connect(playable, other); });
    EXPECT_EQ(connecting.exceptionClass, brisol::ClassOf<brisol::NullReferenceException>());
    playable->Dispose();
    other->Dispose();
    EXPECT_FALSE(DirectorManager::Exists());
}
} // namespace
