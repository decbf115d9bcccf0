// The title's intro (groups sliding in, the logo fading in) and its fade-out
// after play.

#include "game/common/ScreenNames.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/TitleScreen.h"
#include "game/services/GameAudio.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenAlpha.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

// The menu music comes one second into the intro (play cancels it); group B
// rises a second later.
constexpr char kFirstInvoked[] = "PlayMenuMusic";
// Both delays are counted from the same PlayIntro call, so the second is not added to the first:
// the music is due at 1 s and group B at 2 s.
constexpr float kFirstDelay = 1.0f;
constexpr char kSecondInvoked[] = "RaiseGroupB";
constexpr float kSecondDelay = 2.0f;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Runs the action on the living objects of a list in list order. A null list does nothing, and a
// missing or destroyed entry is skipped, so the callers need no checks of their own.
template <typename F>
void ForEach(const Ref<TitleScreen::ObjectList>& list, F&& action)
{
    if (list.IsNull())
        return;
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        const Ref<OrvexEngine::GameObject> object = list->get_Item(i);
        if (Alive(Ref<brisol::Object>(object.Get())))
            action(object);
    }
}

// Moves the object at once and relative to where it stands, so two calls add up.
void Shift(const Ref<OrvexEngine::GameObject>& object, float dy)
{
    const Ref<OrvexEngine::Transform> transform = object->get_transform();
    Vector3 position = transform->get_localPosition();
    position.y += dy;
    transform->set_localPosition(position);
}

// Starts a tween to a point dy away from the object's local position at the time of the call. The
// end point is worked out here once; a call made while the object is still moving would aim from
// that halfway position. The completion is a method name sent to the target, so it must match a
// method there.
void MoveBy(const Ref<OrvexEngine::GameObject>& object, float dy, float time, const char* completion,
            const Ref<OrvexEngine::GameObject>& target)
{
    Vector3 position = object->get_transform()->get_localPosition();
    position.y += dy;
    Tween::TweenLibrary::MoveTo(
        object, Tween::TweenLibrary::Hash("position", position, "islocal", true, "time", time, "easetype",
                                          static_cast<Tween::EaseType>(TitleScreen::kGroupEase), "oncomplete",
                                          Text(completion), "oncompletetarget", target));
}

void SetWidgetAlpha(const Ref<Toolkit::UIWidget>& widget, float alpha)
{
    if (Alive(Ref<brisol::Object>(widget.Get())))
        widget->set_alpha(alpha);
}
} // namespace

// Puts both groups off their resting places before the screen is shown, so they are not seen at
// rest first. PlayIntro and RaiseGroupB move them back by the same distances: an object of group A
// at y 50 goes to 1050 here and returns to 50. The two halves must therefore run in pairs, since a
// second call here without a play would leave group A 1000 too high.
void TitleScreen::PrepareIntro()
{
    ForEach(groupA, [](const Ref<OrvexEngine::GameObject>& object) { Shift(object, kGroupARise); });
    ForEach(groupB, [](const Ref<OrvexEngine::GameObject>& object) { Shift(object, -kGroupBRise); });
    ShowObject(get_gameObject());
    SetWidgetAlpha(logoWidget, 0.0f);
}

// Starts everything the intro shows, then leaves the rest to the tweens and the two timed calls.
// Group A takes one second to slide down by the distance PrepareIntro raised it.
void TitleScreen::PlayIntro()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    ForEach(groupA, [&](const Ref<OrvexEngine::GameObject>& object) {
        MoveBy(object, -kGroupARise, 1.0f, "OnGroupALanded", self);
    });
    // Both logo widgets start transparent, so the alpha tween begun below on the chosen logo has
    // something to fade in from.
    SetWidgetAlpha(logoWidget, 0.0f);
    SetWidgetAlpha(logoDefault, 0.0f);
    const bool localised = Alive(Ref<brisol::Object>(logoLocalised.Get()));
    const bool hasDefault = Alive(Ref<brisol::Object>(logoDefault.Get()));
    const bool defaultLanguage = IsDefaultLanguage();
    if (localised)
    {
        logoLocalised->SetActiveRecursively(!defaultLanguage);
        if (const Ref<Toolkit::UIWidget> widget = logoLocalised->GetComponent<Toolkit::UIWidget>(); widget && defaultLanguage)
            widget->set_enabled(false);
    }
    if (hasDefault)
    {
        // The default logo's object is made active in either language; in another language just
        // its widget is switched off, so the object itself stays active.
        logoDefault->get_gameObject()->SetActive(true);
        if (!defaultLanguage)
            logoDefault->set_enabled(false);
    }
    const Ref<OrvexEngine::GameObject> chosen = CurrentLogo();
    if (chosen)
    {
        if (const Ref<Toolkit::TweenAlpha> fade = Toolkit::TweenAlpha::Begin(chosen, 1.0f, 1.0f))
            fade->startDelay = 1.0f;
        auto systems = brisol::New<brisol::List<Ref<OrvexEngine::ParticleSystem>>>();
        // The true argument takes in particle systems on inactive children too.
        chosen->GetComponentsInChildren<OrvexEngine::ParticleSystem>(true, systems);
        for (int32_t i = 0; i < systems->get_Count(); ++i)
            systems->get_Item(i)->Play();
    }
    Invoke(Text(kFirstInvoked), kFirstDelay);
    Invoke(Text(kSecondInvoked), kSecondDelay);
    // Raised as soon as the intro is set going, so handlers run while the groups are still moving
    // and before the music and group B are due.
    IntroStarted.Invoke();
}

// Called by name from PlayIntro's second timer. It undoes the downward shift of PrepareIntro in
// half a second, so group B comes to rest about 2.5 s after the intro began.
void TitleScreen::RaiseGroupB()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    ForEach(groupB, [&](const Ref<OrvexEngine::GameObject>& object) {
        MoveBy(object, kGroupBRise, 0.5f, "OnGroupBLanded", self);
    });
}

void TitleScreen::PlayMenuMusic()
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlayMenuMusic(0.0f);
}

// The groups simply come to rest where the prefab placed them.
void TitleScreen::OnGroupALanded() {}
// RaiseGroupB's tweens name this method as their completion, once for each object moved, so a
// rename has to change that string as well.
void TitleScreen::OnGroupBLanded() {}

// Drives SetAlpha by name from 1 to 0 over fadeTime and then calls OnFadedOut. Time scale is
// ignored, so the fade also runs to its end while game time is slowed or stopped.
void TitleScreen::FadeOut()
{
    Tween::TweenLibrary::ValueTo(
        get_gameObject(),
        Tween::TweenLibrary::Hash("from", 1.0f, "to", 0.0f, "time", fadeTime, "easetype",
                                  static_cast<Tween::EaseType>(kFadeEase), "ignoretimescale", true, "onupdate",
                                  Text("SetAlpha"), "onupdatetarget", get_gameObject(), "oncomplete",
                                  Text("OnFadedOut"), "oncompletetarget", get_gameObject()));
}

// Applies one alpha to the panels, the logo widget and the logo renderer's material. The renderer
// part stands last because a missing logoRenderer ends the method early.
void TitleScreen::SetAlpha(float alpha)
{
    if (!fadeWidgets.IsNull())
    {
        for (size_t i = 0; i < fadeWidgets->GetLength(); ++i)
        {
            const auto panel = Ref<Toolkit::UIPanelAlpha>::FromObject(fadeWidgets->GetObject(i).Get());
            if (Alive(Ref<brisol::Object>(panel.Get())))
                panel->alpha = alpha;
        }
    }
    SetWidgetAlpha(logoWidget, alpha);
    if (!Alive(Ref<brisol::Object>(logoRenderer.Get())))
        return;
    if (const Ref<OrvexEngine::Renderer> renderer = logoRenderer->GetComponent<OrvexEngine::Renderer>())
    {
        if (const Ref<OrvexEngine::Material> material = renderer->get_material())
            material->SetColor(Text(ScreenNames::kLogoColorProperty), OrvexEngine::Color(1.0f, 1.0f, 1.0f, alpha));
    }
}

// Hides first and restores full alpha second: the other order would flash the opaque title for a
// moment, and without the restore the next showing would start transparent.
void TitleScreen::OnFadedOut()
{
    Hide();
    SetAlpha(1.0f);
}
} // namespace Game
