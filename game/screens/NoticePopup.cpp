/*
 * Runs one notice from showing to closing. Show fills the texts and icon, restarts the bursts and
 * schedules Close by name; the timer, a direct call and the back key all end in Close. Close
 * raises the static Closed event, messages the object given to Show, and hides the popup only if
 * no new showing began meanwhile. The showing counter ties these steps together, so every Show has
 * to raise it.
 */
#include "game/screens/NoticePopup.h"

#include "game/common/ScreenNames.h"
#include "game/screens/PopupTexts.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
bool Alive(const brisol::Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Tests that the burst's object is alive and switched on, not whether particles are being emitted.
bool Playing(const brisol::Ref<OrvexEngine::ParticleSystem>& particles)
{
    return Alive(brisol::Ref<brisol::Object>(particles.Get())) &&
           particles->get_gameObject()->get_activeSelf();
}
} // namespace

BRISOL_REGISTER(NoticeClosedHandler, "Bilm", "Game")
void NoticeClosedHandler::Bind(brisol::ClassBuilder<NoticeClosedHandler>&) {}

BRISOL_REGISTER(NoticePopup, "Bilm", "Game")
void NoticePopup::Bind(brisol::ClassBuilder<NoticePopup>& c)
{
    c.Field("titleLabel", &NoticePopup::titleLabel);
    c.Field("messageLabel", &NoticePopup::messageLabel);
    c.Field("notifyTarget", &NoticePopup::notifyTarget, brisol::kFieldPrivate);
    c.Field("icon", &NoticePopup::icon);
    c.Field("particlesA", &NoticePopup::particlesA);
    c.Field("particlesB", &NoticePopup::particlesB);
    c.Method<&NoticePopup::Show>("Show");
    c.Method<&NoticePopup::Close>("Close");
    c.Method<&NoticePopup::OnBackKey>("OnBackKey");
    c.Method<&NoticePopup::add_Closed>("add_Closed");
    c.Method<&NoticePopup::remove_Closed>("remove_Closed");
}

void NoticePopup::Show(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> spriteName,
                       brisol::Ref<brisol::String> titleKey, brisol::Ref<OrvexEngine::GameObject> notified)
{
    ++showCount;
    notifyTarget = notified;
    Toolkit::UITools::SetActive(get_gameObject(), true);
    PopupTexts::SetKey(brisol::Ref<OrvexEngine::Component>(titleLabel.Get()), titleKey);
    PopupTexts::SetKey(brisol::Ref<OrvexEngine::Component>(messageLabel.Get()), message);
    // A null sprite name leaves the icon of the previous showing in place.
    if (!spriteName.IsNull() && Alive(brisol::Ref<brisol::Object>(icon.Get())))
        icon->set_spriteName(spriteName);
    for (const brisol::Ref<OrvexEngine::ParticleSystem>& particles : {particlesA, particlesB})
    {
        if (Playing(particles))
            particles->Play();
    }
    // Found by name at run time, so the constant must match the name Close is bound under.
    Invoke(brisol::NewStringFromUTF8(ScreenNames::kNoticeCloseMethod), kAutoCloseSeconds);
}

void NoticePopup::Close()
{
    // Comes before the handlers run: a Show made by one of them schedules its own close, which a
    // later cancel would remove as well.
    CancelInvoke(brisol::NewStringFromUTF8(ScreenNames::kNoticeCloseMethod));
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance(); audio)
        audio->PlaySound(kCloseSound, 1.0f, 1.0f);
    // The handlers and the told object may show the next notice, which
    // stays up, or destroy the popup; the object told is this showing's.
    const int32_t closing = showCount;
    const brisol::Ref<OrvexEngine::GameObject> told = notifyTarget;
    // The event is shared by the whole class, so its handlers hear the closing of any notice
    // popup.
    Closed.Invoke();
    if (Alive(brisol::Ref<brisol::Object>(told.Get())))
        told->SendMessage(brisol::NewStringFromUTF8(ScreenNames::kNoticeClosedMessage),
                          OrvexEngine::SendMessageOptions::RequireReceiver);
    // If showCount was 3 on entry and a handler called Show, it is now 4 and the popup stays up
    // for the new notice. The alive test covers a handler that destroyed it; nothing below may
    // touch it then.
    if (showCount != closing || !Alive(brisol::Ref<brisol::Object>(this)))
        return;
    for (const brisol::Ref<OrvexEngine::ParticleSystem>& particles : {particlesA, particlesB})
    {
        if (Playing(particles))
        {
            particles->Stop();
            particles->Clear();
        }
    }
    Toolkit::UITools::SetActive(get_gameObject(), false);
}

void NoticePopup::OnBackKey()
{
    // The flag is shared through UIManager: whoever claims the press first sets it, so one press
    // does not also close what lies behind.
    if (*UIManager::backKeyHandled)
        return;
    UIManager::backKeyHandled = true;
    Close();
}

void NoticePopup::add_Closed(brisol::Ref<ClosedHandler> handler)
{
    Closed.Add(handler);
}

void NoticePopup::remove_Closed(brisol::Ref<ClosedHandler> handler)
{
    Closed.Remove(handler);
}
} // namespace Game
