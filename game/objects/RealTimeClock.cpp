/*
 * Measures real time against one stamp shared by the whole class. Create makes the component and
 * sets the first stamp, LateUpdate renews it, and GetDeltaTime only reads it, so several callers
 * in one frame can each get their delta. An extra StampFrame call shortens the delta for everyone
 * who reads after it.
 */
#include "game/objects/RealTimeClock.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Time.h"

namespace Game
{
using brisol::Ref;
using OrvexEngine::Time;

namespace
{
brisol::ClassStatic<Ref<RealTimeClock>> s_Instance;
brisol::ClassStatic<float> s_LastStamp;

bool Exists()
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(s_Instance->Get()));
}
} // namespace

BRISOL_REGISTER(RealTimeClock, "Bilm", "Game")
void RealTimeClock::Bind(brisol::ClassBuilder<RealTimeClock>& c)
{
    c.Method<&RealTimeClock::LateUpdate>("LateUpdate");
    c.Method<&RealTimeClock::StampFrame>("StampFrame");
    c.Method<&RealTimeClock::get_Instance>("get_Instance");
    c.Method<&RealTimeClock::GetDeltaTime>("GetDeltaTime");
    c.Method<&RealTimeClock::WaitRealSeconds>("WaitRealSeconds");
}

Ref<RealTimeClock> RealTimeClock::get_Instance()
{
    Create();
    return *s_Instance;
}

void RealTimeClock::Create()
{
    if (Exists())
        return;
    Ref<OrvexEngine::GameObject> holder =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(kObjectName));
    s_Instance = holder->AddComponent<RealTimeClock>();
    // The first answer then covers about one frame.
    s_LastStamp = Time::get_realtimeSinceStartup() - Time::get_deltaTime();
}

float RealTimeClock::GetDeltaTime()
{
    // Makes sure a stamp exists before it is read. If the clock is created at 10.00 in a frame of
    // 0.02, the stamp is 9.98 and the answer about 0.02.
    Create();
    return Time::get_realtimeSinceStartup() - *s_LastStamp;
}

void RealTimeClock::StampFrame()
{
    s_LastStamp = Time::get_realtimeSinceStartup();
}

Ref<brisol::IEnumerator> RealTimeClock::WaitRealSeconds(float seconds)
{
    const float start = Time::get_realtimeSinceStartup();
    // Zero or negative seconds end the wait without a single yield.
    while (Time::get_realtimeSinceStartup() - start < seconds)
        co_yield nullptr;
}
} // namespace Game
