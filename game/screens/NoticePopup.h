#pragma once

// NoticePopup: announces something with a title, a message, an icon and two
// particle bursts; it closes itself 8 seconds (game time) after showing, or
// when the player closes it.

#include "game/screens/UIPopup.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/ParticleSystem.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class NoticeClosedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(NoticeClosedHandler, brisol::MulticastDelegate)
};

class NoticePopup : public UIPopup
{
    BRISOL_CLASS(NoticePopup, UIPopup)

public:
    using ClosedHandler = NoticeClosedHandler;
    static constexpr float kAutoCloseSeconds = 8.0f;
    static constexpr int32_t kCloseSound = 28;

    void Show(brisol::Ref<brisol::String> message, brisol::Ref<brisol::String> spriteName,
              brisol::Ref<brisol::String> titleKey, brisol::Ref<OrvexEngine::GameObject> notified);
    void Close();
    void OnBackKey();

    static void add_Closed(brisol::Ref<ClosedHandler> handler);
    static void remove_Closed(brisol::Ref<ClosedHandler> handler);
    static inline brisol::StaticEvent<ClosedHandler> Closed;

    brisol::Ref<Toolkit::UITextLabel> titleLabel;
    brisol::Ref<Toolkit::UITextLabel> messageLabel;
    brisol::Ref<OrvexEngine::GameObject> notifyTarget;
    brisol::Ref<Toolkit::UISprite> icon;
    brisol::Ref<OrvexEngine::ParticleSystem> particlesA;
    brisol::Ref<OrvexEngine::ParticleSystem> particlesB;    // Counts the showings, so a close tells a follow-up shown by its handlers.
    int32_t showCount = 0;
};
} // namespace Game
