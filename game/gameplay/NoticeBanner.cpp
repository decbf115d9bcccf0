/*
 * Show places the banner above its resting point and starts ShowRoutine, which plays the sound,
 * tweens down, waits and tweens back. The closing tween sends the Hide message, and Hide clears
 * busy and switches the object off. So busy spans the whole run including the slide out, and a new
 * number is accepted only after Hide.
 */
#include "game/gameplay/NoticeBanner.h"

#include "game/services/GameAudio.h"
#include "platform/brisol/Format.h"
#include "scriptapi/Screen.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
constexpr int32_t kNoticeSound = 28;
constexpr float kShownHeight = 375.0f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kStaySeconds = 2.0f;
} // namespace

BRISOL_REGISTER(NoticeBanner, "Bilm", "Game")
void NoticeBanner::Bind(brisol::ClassBuilder<NoticeBanner>& c)
{
    c.Field("busy", &NoticeBanner::busy, brisol::kFieldPrivate);
    c.Field("hiddenPosition", &NoticeBanner::hiddenPosition, brisol::kFieldPrivate);
    c.Field("shownPosition", &NoticeBanner::shownPosition, brisol::kFieldPrivate);
    c.Field("ownTransform", &NoticeBanner::ownTransform, brisol::kFieldPrivate);
    c.Field("label", &NoticeBanner::label, brisol::kFieldPrivate);
    c.Method<&NoticeBanner::Awake>("Awake");
    c.Method<&NoticeBanner::Show>("Show");
    c.Method<&NoticeBanner::Hide>("Hide");
}

void NoticeBanner::ctor()
{
    hiddenPosition = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
    shownPosition = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
}

void NoticeBanner::Awake()
{
    ownTransform = get_transform();
    const brisol::Ref<OrvexEngine::Transform> child = ownTransform->Find(brisol::NewStringFromUTF8(kLabelChildName));
    if (child)
        label = child->GetComponent<Toolkit::UITextLabel>();
}

void NoticeBanner::Show(int32_t value)
{
    if (busy)
        return;
    // Read at each showing, so a changed screen size is picked up; a height of 1280 gives a start
    // at y 1280 and a slide down to 375.
    hiddenPosition.y = static_cast<float>(OrvexEngine::Screen::get_height());
    shownPosition.y = kShownHeight;
    // Hide leaves the object inactive, and a coroutine cannot start on an inactive object, so this
    // comes before StartCoroutine.
    Toolkit::UITools::SetActive(get_gameObject(), true);
    if (ownTransform)
        ownTransform->set_localPosition(hiddenPosition);
    if (label)
        label->set_text(brisol::Format(kNoticeFormat, value));
    StartCoroutine(ShowRoutine());
}

void NoticeBanner::Hide()
{
    busy = false;
    Toolkit::UITools::SetActive(get_gameObject(), false);
}

brisol::Ref<brisol::IEnumerator> NoticeBanner::ShowRoutine()
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance(); audio)
        audio->PlaySound(kNoticeSound, 1.0f, 1.0f);
    if (ownTransform)
        ownTransform->set_localPosition(hiddenPosition);
    busy = true;
    Toolkit::TweenPosition::Begin(get_gameObject(), kSlideSeconds, shownPosition);
    // The wait runs alongside the opening slide: 0.25 s of movement, about 1.75 s at rest, then
    // 0.25 s back, roughly 2.25 s in all.
    co_yield brisol::Ref<brisol::Object>(brisol::New<OrvexEngine::WaitForSeconds>(kStaySeconds));
    const brisol::Ref<Toolkit::TweenPosition> closing =
        Toolkit::TweenPosition::Begin(get_gameObject(), kSlideSeconds, hiddenPosition);
    // The tween reports its end to this object, where the message reaches Hide; without it busy
    // would stay true and later notices would be dropped.
    closing->notifyTarget = get_gameObject();
    closing->finishedMessage = brisol::NewStringFromUTF8(kHideMessage);
}

} // namespace Game
