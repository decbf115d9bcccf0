// The particle script classes in a program that registers none of the
// particle library's rows: every wrapper raises MissingMethodException naming
// the full internal call it binds by, and Play, Stop and Clear each make their
// iteration delegate once.
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/ParticleAnimator.h"
#include "scriptapi/ParticleEmitter.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::ParticleSystem;

std::vector<brisol::Object*> s_Played;
std::vector<brisol::Object*> s_Stopped;
bool RecordPlay(brisol::Object* system)
{
    s_Played.push_back(system);
    return false;
}
bool RecordStop(brisol::Object* system)
{
    s_Stopped.push_back(system);
    return false;
}

TEST(ParticleScriptClassesTest, EachWrapperRaisesMissingMethodUntilItsRowExistsThenPlayAndStopCallTheirOwnRows)
{
    OrvexEngine::RegisterScriptAPIClasses();
    Ref<ParticleSystem> system = brisol::New<ParticleSystem>();
    Ref<OrvexEngine::ParticleEmitter> emitter = brisol::New<OrvexEngine::ParticleEmitter>();
    Ref<OrvexEngine::ParticleAnimator> animator = brisol::New<OrvexEngine::ParticleAnimator>();
    const struct
    {
        std::function<void()> call;
        const char* name;
    } cases[] = {
        {[&] { system->set_startDelay(1.0f); }, "OrvexEngine.ParticleSystem::set_startDelay(System.Single)"},
        {[&] { system->get_isPlaying(); }, "OrvexEngine.ParticleSystem::get_isPlaying()"},
        {[&] { system->set_playbackSpeed(2.0f); }, "OrvexEngine.ParticleSystem::set_playbackSpeed(System.Single)"},
        {[&] { system->set_enableEmission(false); },
         "OrvexEngine.ParticleSystem::set_enableEmission(System.Boolean)"},
        {[&] { system->set_startSize(1.0f); }, "OrvexEngine.ParticleSystem::set_startSize(System.Single)"},
        {[&] { system->set_startLifetime(1.0f); }, "OrvexEngine.ParticleSystem::set_startLifetime(System.Single)"},
        {[&] { system->Play(false); }, "OrvexEngine.ParticleSystem::Internal_Play(OrvexEngine.ParticleSystem)"},
        {[&] { system->Stop(false); }, "OrvexEngine.ParticleSystem::Internal_Stop(OrvexEngine.ParticleSystem)"},
        {[&] { system->Clear(false); }, "OrvexEngine.ParticleSystem::Internal_Clear(OrvexEngine.ParticleSystem)"},
        {[&] { system->Emit(3); },
         "OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit(OrvexEngine.ParticleSystem,System.Int32)"},
        {[&] { emitter->set_emit(true); }, "OrvexEngine.ParticleEmitter::set_emit(System.Boolean)"},
        {[&] { emitter->get_particleCount(); }, "OrvexEngine.ParticleEmitter::get_particleCount()"},
        {[&] { animator->set_autodestruct(true); }, "OrvexEngine.ParticleAnimator::set_autodestruct(System.Boolean)"},
    };
    for (const auto& c : cases)
    {
        const RaisedScriptException raised = CatchRaised(c.call);
        EXPECT_EQ(raised.exceptionClass, brisol::MissingMethodException::StaticClass()) << c.name;
        EXPECT_EQ(raised.message, c.name);
    }

    // A wrapper binds its row for good on its first call that finds one, so
    // the rows come only now, in the same test: a test of the program that
    // ran earlier and bound them would leave nothing to raise.
    RegisterInternalCall("OrvexEngine.ParticleSystem::Internal_Play", &RecordPlay);
    RegisterInternalCall("OrvexEngine.ParticleSystem::Internal_Stop", &RecordStop);
    s_Played.clear();
    s_Stopped.clear();
    const Ref<ParticleSystem> first = brisol::New<ParticleSystem>();
    const Ref<ParticleSystem> second = brisol::New<ParticleSystem>();

    first->Play(false);
    const Ref<ParticleSystem::IteratorDelegate> playDelegate = ParticleSystem::s_PlayDelegate.Get();
    ASSERT_FALSE(playDelegate.IsNull());
    second->Play(false);
    first->Stop(false);

    EXPECT_EQ(ParticleSystem::s_PlayDelegate.Get().Get(), playDelegate.Get());
    EXPECT_NE(ParticleSystem::s_StopDelegate.Get().Get(), playDelegate.Get());
    EXPECT_EQ(s_Played, (std::vector<brisol::Object*>{first.Get(), second.Get()}));
    EXPECT_EQ(s_Stopped, (std::vector<brisol::Object*>{first.Get()}));
    // Bound to the row's static, with no target.
    EXPECT_TRUE(playDelegate->get_Target().IsNull());
}

} // namespace
