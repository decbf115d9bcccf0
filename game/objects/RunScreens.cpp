/*
 * Lets run objects reach the screens by class and member name, without compile-time knowledge of
 * the screen classes. Calls start from the cached manager or notice panel, or from the overlay
 * menu's class; the HUD is asked of the manager anew each time. Members are checked by name and
 * parameter count before they are called, so a missing one turns into null, false or no action.
 */
#include "game/objects/RunScreens.h"

#include "game/objects/NamedCalls.h"
#include "game/services/GameplayQueries.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/String.h"
#include "scriptapi/Object.h"

namespace Game::RunScreens
{
using brisol::Ref;

namespace
{
// Found once and kept while it lives: the search walks the whole scene.
brisol::ClassStatic<Ref<OrvexEngine::MonoBehaviour>> s_Manager;
brisol::ClassStatic<Ref<OrvexEngine::MonoBehaviour>> s_NoticePanel;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

Ref<OrvexEngine::MonoBehaviour> Found(brisol::ClassStatic<Ref<OrvexEngine::MonoBehaviour>>& cache,
                                      const char* className)
{
    // A destroyed object fails this test and is searched for again. A search that finds nothing is
    // also repeated on the next call, so a screen that appears later is picked up.
    if (!Alive(Ref<OrvexEngine::Object>(cache->Get())))
        cache = GameplayQueries::FindComponent(className);
    return *cache;
}

// The member's answer as T, or null when the target or the member is missing.
template <typename T>
Ref<T> Answer(const Ref<brisol::Object>& target, const char* member)
{
    // The last argument is the number of parameters the member takes. A member with the same name
    // but another count does not match.
    if (!NamedCalls::Has(target, member, 0))
        return nullptr;
    const Ref<T> answer = NamedCalls::ObjectOf<T>(target, member);
    // An object that has been destroyed is answered as null, so callers need just one test.
    return Alive(Ref<OrvexEngine::Object>(answer.Get())) ? answer : nullptr;
}

void CallIfPresent(const Ref<brisol::Object>& target, const char* member)
{
    if (NamedCalls::Has(target, member, 0))
        NamedCalls::Call(target, member);
}
} // namespace

Ref<OrvexEngine::MonoBehaviour> Manager()
{
    return Found(s_Manager, "UIManager");
}

Ref<brisol::Object> RunHud()
{
    const Ref<OrvexEngine::MonoBehaviour> manager = Manager();
    if (!NamedCalls::Has(manager, "get_RunHud", 0))
        return nullptr;
    return NamedCalls::Call(manager, "get_RunHud");
}

Ref<OrvexEngine::Camera> WorldCamera()
{
    return Answer<OrvexEngine::Camera>(Manager(), "get_WorldCamera");
}

Ref<OrvexEngine::Camera> HudCamera()
{
    return Answer<OrvexEngine::Camera>(RunHud(), "get_HudCamera");
}

Ref<OrvexEngine::ParticleSystem> CoinParticles()
{
    return Answer<OrvexEngine::ParticleSystem>(RunHud(), "get_CoinParticles");
}

void EmitCoinParticle()
{
    CallIfPresent(RunHud(), "EmitCoinParticle");
}

Ref<HudCounters> Counters()
{
    return Answer<HudCounters>(RunHud(), "get_Counters");
}

bool IsNoticeOpen()
{
    const Ref<brisol::Object> hud = RunHud();
    // A missing HUD member reads as no notice open, so the run's messages are not held up by it.
    return NamedCalls::Has(hud, "get_IsNoticeOpen", 0) && NamedCalls::Value<bool>(hud, "get_IsNoticeOpen");
}

void BeginHudHide()
{
    // Each call needs a later EndHudHide; RunMessagePopup keeps a flag of its own to pair the two.
    CallIfPresent(RunHud(), "BeginHide");
}

void EndHudHide()
{
    CallIfPresent(RunHud(), "EndHide");
}

bool IsOverlayOpen()
{
    // The member is static, so the question goes to the class and no menu object is needed. If the
    // class or member is missing, the menu counts as closed.
    const brisol::Class* menu = GameplayQueries::FindGameClass("RunOverlayMenu");
    if (menu == nullptr || brisol::FindMethod(menu, "get_IsOpen", 0) == nullptr)
        return false;
    Ref<brisol::Exception> raised;
    const Ref<brisol::Object> open = brisol::InvokeStaticByName(menu, "get_IsOpen", nullptr, 0, &raised);
    // The invoke hands an exception back through raised, and it is passed on here before the
    // result is unboxed.
    if (raised)
        brisol::Raise(raised);
    return brisol::UnboxOrRaise<bool>(open.Get());
}

void ShowTrackHint(const std::string& text)
{
    const Ref<OrvexEngine::MonoBehaviour> manager = Manager();
    if (NamedCalls::Has(manager, "ShowTrackHint", 1))
        NamedCalls::Call(manager, "ShowTrackHint", brisol::NewStringFromUTF8(text.c_str()));
}

void ShowPickupNotice(const char* notice, OrvexEngine::Vector3 worldPosition)
{
    const Ref<OrvexEngine::MonoBehaviour> panel = Found(s_NoticePanel, "PickupNoticePanel");
    // The notice name becomes part of the member name: Magnet calls ShowMagnetNotice. A name
    // without such a one-parameter member shows nothing.
    const std::string member = std::string("Show") + notice + "Notice";
    if (NamedCalls::Has(panel, member.c_str(), 1))
        NamedCalls::Call(panel, member.c_str(), worldPosition);
}
} // namespace Game::RunScreens
