#pragma once

// PowerUpPanel: the run HUD's panel where the player spends gems on owned
// upgrades (left column, one gem each) and uses consumable items (right
// column) without leaving the run. Buttons slide in at a run's start and
// out again 7 s later; a used button flies off as a notice over a glow and
// names what was used; pickups can show seven hint overlays. Every use sets
// a usage bit for the run and for good in the player record. The slides,
// notices, glow, blink, pulse and ripple are coroutines of the panel
// (PowerUpPanelRoutines.cpp).

#include "game/data/GameLogger.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/Color.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

#include <memory>

namespace Game
{
// What a notice was for: an item, an upgrade or a pickup hint.
enum class NoticeMode : int32_t
{
    Item = 0,
    Upgrade = 1,
    Hint = 2,
};

class PowerUpPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PowerUpPanel, OrvexEngine::MonoBehaviour)

public:
    using GameObject = OrvexEngine::GameObject;
    using ObjectArray = brisol::ArrayOf<brisol::Ref<GameObject>>;
    using ButtonList = brisol::List<brisol::Ref<GameObject>>;
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kHintCount = 7;

    void ctor();
    void Awake();
    void Start();
    void OnDestroy();
    void OnDisable();
    // The run pauses: the buttons stop taking touches.
    void OnRunPaused();

    void ShowForRun();
    void RefreshPanels();
    void RefreshUpgradeButtons(bool show);
    void RefreshItemButtons(bool show);
    void ShowButton(brisol::Ref<GameObject> button, bool show, bool itemColumn, int32_t count);
    bool HasAnyUpgrade();
    bool HasAnyItem();
    void SetButtonCollidersEnabled(bool enabled);
    void SetUpgradeCollidersEnabled(bool enabled);
    void SetItemCollidersEnabled(bool enabled);
    static void SetAttentionEnabled(brisol::Ref<GameObject> button, bool on);
    void SetItemAttentionEnabled(bool on);
    void RestartDelayedRefresh();
    void StopDelayedRefresh();
    void ResetUsedBits() { usedMask = 0; }
    static void HideFirstItemButtons();
    void HideUpgradeButton1();
    void MarkHintSeen(int32_t bit);
    void RefreshGemCounter();
    void ShowNotice(brisol::Ref<GameObject> object, NoticeMode mode, brisol::Ref<brisol::String> textKey);
    void HideHintOverlays();
    void ResetNoticeLabel();
    void RestoreNoticeAlpha();
    void StartFlagRipple(bool value);

    void OnUpgradeButton0() { UseUpgrade(0); }
    void OnUpgradeButton1() { UseUpgrade(1); }
    void OnUpgradeButton2() { UseUpgrade(2); }
    void OnUpgradeButton3() { UseUpgrade(3); }
    void OnUpgradeButton4() { UseUpgrade(4); }
    void OnItemButton0() { UseItem(0); }
    void OnItemButton1() { UseItem(1); }
    void OnItemButton2() { UseItem(2); }
    void OnItemButton3() { UseItem(3); }
    void OnItemButton4() { UseItem(4); }
    // The in-run question's callbacks: the slot's activation tried again
    // once the run goes on, asking nothing when it still cannot.
    void RetryUpgrade0() { RetryUpgrade(0); }
    void RetryUpgrade1() { RetryUpgrade(1); }
    void RetryUpgrade2() { RetryUpgrade(2); }
    void RetryUpgrade3() { RetryUpgrade(3); }
    void RetryUpgrade4() { RetryUpgrade(4); }

    void ShowPickupHint0(OrvexEngine::Vector3 at) { ShowPickupHint(0, at); }
    void ShowPickupHint1(OrvexEngine::Vector3 at) { ShowPickupHint(1, at); }
    void ShowPickupHint2(OrvexEngine::Vector3 at) { ShowPickupHint(2, at); }
    void ShowPickupHint3(OrvexEngine::Vector3 at) { ShowPickupHint(3, at); }
    void ShowPickupHint4(OrvexEngine::Vector3 at) { ShowPickupHint(4, at); }
    void ShowPickupHint5(OrvexEngine::Vector3 at) { ShowPickupHint(5, at); }
    void ShowPickupHint6(OrvexEngine::Vector3 at) { ShowPickupHint(6, at); }

    // The coroutines (PowerUpPanelRoutines.cpp).
    brisol::Ref<brisol::IEnumerator> SlideButton(brisol::Ref<GameObject> button, bool show, bool itemColumn,
                                                 int32_t count);
    brisol::Ref<brisol::IEnumerator> PlayNotice(brisol::Ref<GameObject> object, NoticeMode mode,
                                                brisol::Ref<brisol::String> textKey);
    brisol::Ref<brisol::IEnumerator> FadeGlow(bool fadeIn, OrvexEngine::Color color, float delay);
    static brisol::Ref<brisol::IEnumerator> SlideDown(brisol::Ref<GameObject> object);
    brisol::Ref<brisol::IEnumerator> MoveNoticeLabel(bool raised);
    brisol::Ref<brisol::IEnumerator> BlinkGemCounter();
    brisol::Ref<brisol::IEnumerator> PulsePanel();
    brisol::Ref<brisol::IEnumerator> DelayedRefresh();
    brisol::Ref<brisol::IEnumerator> RippleFlags(bool value);

    // What the end-of-run rewards read of a slot (PowerUpPanelSlots.cpp):
    // its item, -1 for a slot the panel lacks, and its button's icon, empty
    // then.
    int32_t ItemOfSlot(int32_t slot);
    brisol::Ref<brisol::String> IconOfSlot(int32_t slot);
    // The run HUD's panel of the UI manager's scene, or none.
    static brisol::Ref<PowerUpPanel> Find();

    static brisol::Ref<PowerUpPanel> get_Instance() { return *instance; }
    static void set_Instance(brisol::Ref<PowerUpPanel> panel) { *instance = panel; }

    brisol::Ref<brisol::ArrayOf<int32_t>> upgradeIds;
    brisol::Ref<ObjectArray> upgradeButtons;
    brisol::Ref<brisol::ArrayOf<int32_t>> itemKinds;
    brisol::Ref<ObjectArray> itemButtons;
    brisol::Ref<GameObject> gemCounter;
    brisol::Ref<OrvexEngine::Transform> noticePointer;
    brisol::Ref<ObjectArray> hintOverlays;
    brisol::Ref<OrvexEngine::Transform> noticeTarget;
    brisol::Ref<OrvexEngine::Renderer> glowA;
    brisol::Ref<OrvexEngine::Renderer> glowB;
    brisol::Ref<Toolkit::UITextLabel> noticeLabel;
    brisol::Ref<ButtonList> shownUpgradeButtons;
    brisol::Ref<ButtonList> shownItemButtons;
    brisol::Ref<GameObject> pinnedUpgradeButton;
    brisol::Ref<GameObject> pinnedItemButton;
    int32_t usedMask = 0;
    int32_t glowSequence = 0;
    brisol::Ref<Toolkit::UIWidget> noticeWidget;

    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> logger;
    static inline brisol::ClassStatic<int32_t> labelMoveSequence{0};
    static inline brisol::ClassStatic<bool> noticePlaying{false};
    static inline brisol::ClassStatic<int32_t> noticeSequence{0};
    static inline brisol::ClassStatic<brisol::Ref<PowerUpPanel>> instance;

    // The usage bit of each slot.
    static constexpr int32_t kUpgradeBits[kSlotCount] = {2, 8, 16, 1, 4};
    static constexpr int32_t kItemBits[kSlotCount] = {32, 64, 128, 256, 512};

private:
    void UseUpgrade(int32_t slot);
    void UseItem(int32_t slot);
    void RetryUpgrade(int32_t slot);
    void ShowPickupHint(int32_t index, OrvexEngine::Vector3 at);
    void SetColumnColliders(const brisol::Ref<ObjectArray>& buttons, bool enabled);
    brisol::Ref<GameObject> UpgradeButton(int32_t slot);
    brisol::Ref<GameObject> ItemButton(int32_t slot);
    int32_t UpgradeId(int32_t slot);
    int32_t ItemKind(int32_t slot);
    GameLogger& Log();
    void EndNoticeHide();
    bool m_Subscribed = false;
    // Notices of this panel whose hides of the HUD are not yet ended.
    int32_t m_NoticeHides = 0;
};
} // namespace Game

BRISOL_ENUM(Game::NoticeMode)
