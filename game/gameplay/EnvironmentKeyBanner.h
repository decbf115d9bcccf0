#pragma once

// EnvironmentKeyBanner: a HUD banner that offers a shortcut to another
// environment for one of its keys. It slides in naming the environment and
// the keys the player owns; touching it spends a key and sends the runner
// on a long boost that ends in that environment. All banners are listed so
// the menus can fade, hide or restore them together.

#include "game/data/GameLogger.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class EnvironmentKeyBanner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentKeyBanner, OrvexEngine::MonoBehaviour)

public:
    using BannerList = brisol::List<Ref<EnvironmentKeyBanner>>;

    static GameLogger& Logger();
    static Ref<BannerList> Banners();
    static int32_t get_FadeDepth();
    static int32_t get_VisibleCount();

    void Awake();
    void OnDestroy();
    bool IsEnvironmentAvailable();
    // The consumable item that is the environment's key: 7, 8, 9 and 4 for
    // environments 1 to 4; any other environment logs and answers 7.
    static int32_t KeyItemFor(int32_t environment);
    void Show(int32_t x);
    void Hide(float delay);
    void OnHidden();
    void OnTouched();
    static void HideAll();
    static void FadeOutAll();
    static void FadeInAll();
    void RestartPulse();
    Ref<brisol::IEnumerator> Pulse();
    // The invoked step of Show: the pulse starts once the banner is in.
    void StartPulse();
    // A moment after the jump the run HUD's environment bar takes up the
    // boost's distance; it runs on the HUD, which outlives the banner's
    // hiding.
    static Ref<brisol::IEnumerator> ProgressAfterJump();

    int32_t environment{};
    Ref<Toolkit::UITextLabel> titleLabel;
    Ref<Toolkit::UITextLabel> countLabel;

private:
    Ref<OrvexEngine::Collider> TouchArea();
};
} // namespace Game
