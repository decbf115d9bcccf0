/*
 * OnGUI lays out the column on each call and runs the matching method when a button reports a
 * press; the methods look up the object's Animation anew each time.
 */
#include "game/services/AnimationTestPanel.h"

#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/GUILayout.h"

#include <initializer_list>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::GUILayout;
using OrvexEngine::GUILayoutParam;
using OrvexEngine::GUILayoutParams;

GUILayoutParams Params(std::initializer_list<Ref<GUILayoutParam>> list)
{
    // The array is made at its final length, so the index only has to follow the list's order.
    GUILayoutParams params = brisol::NewArray(GUILayoutParam::StaticClass(), list.size());
    size_t index = 0;
    for (const Ref<GUILayoutParam>& param : list)
        params->SetObject(index++, param.Get());
    return params;
}

bool Button(const char* caption)
{
    return GUILayout::Button(brisol::NewStringFromUTF8(caption),
                             Params({GUILayout::MinHeight(AnimationTestPanel::kButtonHeight)}));
}
} // namespace

BRISOL_REGISTER(AnimationTestPanel, "Bilm", "Game")
void AnimationTestPanel::Bind(brisol::ClassBuilder<AnimationTestPanel>& c)
{
    c.Field("clipName", &AnimationTestPanel::clipName);
}

void AnimationTestPanel::ctor()
{
    clipName = brisol::NewStringFromUTF8("");
}

void AnimationTestPanel::OnGUI()
{
    // Each BeginColumn needs its EndColumn, so nothing between them may return early.
    GUILayout::BeginColumn(Params({GUILayout::FixedWidth(kColumnWidth)}));
    if (Button("Play"))
        PlayClip();
    if (Button("Stop"))
        StopClip();
    if (Button("First frame"))
        ShowFirstFrame();
    GUILayout::EndColumn();
}

void AnimationTestPanel::PlayClip()
{
    GetComponent<OrvexEngine::Animation>()->Play(clipName);
}

void AnimationTestPanel::StopClip()
{
    GetComponent<OrvexEngine::Animation>()->Stop();
}

void AnimationTestPanel::ShowFirstFrame()
{
    const Ref<OrvexEngine::Animation> animation = GetComponent<OrvexEngine::Animation>();
    animation->Play(clipName);
    const Ref<OrvexEngine::AnimationState> state = animation->get_Item(clipName);
    // Sample applies enabled states, so the state is enabled and set to 0 before it and disabled
    // only after it; left enabled, the clip would play on from the first frame.
    state->set_enabled(true);
    state->set_time(0.0f);
    animation->Sample();
    state->set_enabled(false);
}
} // namespace Game
