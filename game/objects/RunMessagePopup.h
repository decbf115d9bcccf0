#pragma once

// RunMessagePopup: the banner that slides in at the top of the run's screen.
// Popup 0 announces distance milestones and the environment a fork leads
// to; popup 1 carries goal messages. One message is on screen at a time: a
// class-wide flag makes the others wait frame by frame, and a waiting large
// message gives up when a newer one comes. The class also hands the
// messages the downloaded configuration schedules by distance to the track
// hint.

#include "game/data/GameLogger.h"
#include "game/gameplay/RunnerTrackPiece.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Hashtable.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>
#include <string>

namespace Game
{
using brisol::Ref;

class RunMessagePopup : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunMessagePopup, OrvexEngine::MonoBehaviour)

public:
    using Vector3 = OrvexEngine::Vector3;
    static constexpr const char* kLabelChildName = "Label";

    // The popup registered under the id, or null.
    static Ref<RunMessagePopup> Find(int32_t id);
    static bool get_IsShowing();
    static bool get_MessagesEnabled();
    static void set_MessagesEnabled(bool enabled);
    static void CheckConfiguredMessages();
    // The banner's width for a message of that longest line and scale.
    static float BannerWidth(int32_t longestLine, float scale);

    void ctor() {}
    void Awake();
    void Start();
    void OnDisable();
    void OnDestroy();
    void Update();

    void Show(Ref<brisol::String> text, bool large);
    void SetIcon(Ref<brisol::String> spriteName);
    void SetVisible(bool visible);
    void BeginHide();
    void EndHide();
    void ResetMilestones() { LastMilestone = 0; }
    void OnHideComplete();
    void OnLanguageChanged(Ref<brisol::String> language);
    void LocalizeTexts();
    void OnWorldEvent(int32_t kind, int32_t environment);
    void OnPieceChanged(RunnerTrackPiece* previous, RunnerTrackPiece* current);
    void CheckMilestones();

    Ref<OrvexEngine::Transform> Background;
    Ref<Toolkit::UISprite> Icon;
    int32_t Id = 0;
    Vector3 HiddenPosition;
    Vector3 ShownPosition;
    Ref<brisol::Hashtable> ShowTweenArgs;
    Ref<brisol::Hashtable> HideTweenArgs;
    Ref<Toolkit::UITextLabel> Label;
    float LastCheckTime = 0.0f;
    int32_t LastMilestone = 0;
    std::string DistanceSuffix;
    std::string WorldEventText1;
    std::string WorldEventText6;
    std::string MarkerPrefix;
    std::string MarkerTextUnset;
    std::string MarkerTextSet;
    bool IsHidden = false;
    int32_t HideCount = 0;
    int32_t MessageSerial = 0;

private:
    static const GameLogger& Log();
    Ref<brisol::IEnumerator> ShowRoutine(std::string text, bool large);
    void LayOut(const std::string& text, bool large);
    void FindLabel();
    void Unsubscribe();
    void LetGoOfScreen();
    // The run HUD hides once per message shown, and shows again once.
    void HideRunHud();
    void ShowRunHud();
    // The name the run's messages show for an environment, or empty.
    static std::string EnvironmentName(int32_t environment, bool& found);

    int m_PieceChangedId = 0;
    bool m_LanguageHooked = false;
    bool m_HidesHud = false;
};
} // namespace Game
