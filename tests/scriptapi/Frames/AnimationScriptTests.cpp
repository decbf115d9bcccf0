// Legacy animation from script code: the script Animation over the animation
// library's internal calls, and clip events calling script methods.
#include "tests/support/FrameFixture.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Transform/Transform.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationEvent.h"
#include "scriptapi/AnimationStateEnumerator.h"
#include "scriptapi/Animator.h"
#include "scriptapi/AnimatorInfoRecords.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace AnimationScriptCalls
{
using brisol::Ref;

// One list for the whole process, since handlers are called by the engine and have no other way
// back to the test. Whoever checks it must clear it between dispatches.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The Animation a handler works on.
Ref<OrvexEngine::Animation>& HandledAnimation()
{
    static Ref<OrvexEngine::Animation> animation;
    return animation;
}

// Run is 7 so that an event whose integer parameter is 7 maps to a named value, and it shows up as
// "Move 7".
enum class Gait : int32_t
{
    Walk = 0,
    Run = 7,
};

// Handlers of every parameter kind an event can fill, and one it cannot.
class Listener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Listener, OrvexEngine::MonoBehaviour)

public:
    void Step() { Calls().push_back("Step"); }
    // std::to_string prints floats with six decimals, so 2.5 is recorded as "Speed 2.500000"; the
    // expected texts rely on that.
    void Speed(float value) { Calls().push_back("Speed " + std::to_string(value)); }
    void Count(int32_t value) { Calls().push_back("Count " + std::to_string(value)); }
    void Say(Ref<brisol::String> text) { Calls().push_back("Say " + brisol::StringToUTF8(text.Get())); }
    void Move(Gait gait) { Calls().push_back("Move " + std::to_string(static_cast<int32_t>(gait))); }
    // Writes down the fields of the event in a fixed order. It reads the animation state's name
    // without a null check, so it suits only events fired with a state.
    void Inspect(Ref<OrvexEngine::AnimationEvent> event)
    {
        Calls().push_back("Inspect " + brisol::StringToUTF8(event->get_functionName().Get()) + " " +
                          std::to_string(event->get_floatParameter()) + " " +
                          std::to_string(event->get_intParameter()) + " " +
                          brisol::StringToUTF8(event->get_stringParameter().Get()) + " " +
                          (event->get_firedByLegacyAnimation() ? "legacy" : "other") + " " +
                          brisol::StringToUTF8(event->get_animationState()->get_name().Get()));
    }
    // Reads the animator's two records, one call each. For an event without them both calls still
    // return zeroed records, giving "Report 0 0.000000 once 0 0.000000 other", and each call logs
    // a message.
    void Report(Ref<OrvexEngine::AnimationEvent> event)
    {
        const OrvexEngine::AnimatorStateInfo state = event->get_animatorStateInfo();
        const OrvexEngine::AnimatorClipInfo clip = event->get_animatorClipInfo();
        Calls().push_back("Report " + std::to_string(state.get_fullPathHash()) + " " +
                          std::to_string(state.get_normalizedTime()) + " " + (state.get_loop() ? "loop" : "once") +
                          " " + std::to_string(clip.m_ClipInstanceID) + " " + std::to_string(clip.m_Weight) +
                          (event->get_firedByAnimator() ? " animator" : " other"));
    }
    // Two parameters are more than an event can fill, so dispatch must reject this handler before
    // calling it.
    void Pair(float, int32_t) { Calls().push_back("Pair"); }
    void Vanish() { OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(get_gameObject())); }
    // Moves "jump" to a higher layer, samples (so the states are sorted
    // again while the update walks them) and stops everything.
    void Reorder()
    {
        Ref<OrvexEngine::Animation> animation = HandledAnimation();
        // Changing the layer makes the order of the states out of date; the Sample that follows is
        // what sorts them, and Stop then ends the clone whose event is running.
        animation->get_Item(brisol::NewStringFromUTF8("jump"))->set_layer(1);
        animation->Sample();
        animation->Stop();
        Calls().push_back("Reorder");
    }

    // These two fields are targets for animated values, looked up by the names registered in Bind:
    // a float for float curves and an object reference for reference curves.
    float glow;
    Ref<OrvexEngine::Transform> anchor;
};

BRISOL_REGISTER_NAMED(Listener, "Bilm", "Game", "AnimationListener")
void Listener::Bind(brisol::ClassBuilder<Listener>& c)
{
    // An event finds its handler by the name given here, which must match the event's
    // functionName.
    c.Method<&Listener::Step>("Step");
    c.Method<&Listener::Speed>("Speed");
    c.Method<&Listener::Count>("Count");
    c.Method<&Listener::Say>("Say");
    c.Method<&Listener::Move>("Move");
    c.Method<&Listener::Inspect>("Inspect");
    c.Method<&Listener::Report>("Report");
    c.Method<&Listener::Pair>("Pair");
    c.Method<&Listener::Vanish>("Vanish");
    c.Method<&Listener::Reorder>("Reorder");
    c.Field("glow", &Listener::glow);
    c.Field("anchor", &Listener::anchor);
}

} // namespace AnimationScriptCalls

// Registering the enum gives the runtime a type for Move's parameter, so that an event's integer
// can be passed to it.
BRISOL_ENUM(AnimationScriptCalls::Gait)
BRISOL_REGISTER_ENUM(AnimationScriptCalls::Gait, "Bilm", "Game", "AnimationGait")
{
    c.Value("Walk", AnimationScriptCalls::Gait::Walk);
    c.Value("Run", AnimationScriptCalls::Gait::Run);
}

namespace
{
using namespace AnimationScriptCalls;
using brisol::Ref;

class AnimationScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Classes are registered before the base fixture sets up and the internal calls after it.
        // The call list is cleared last, so nothing recorded during set-up reaches a test.
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<Listener>();
        RegisterAnimationClasses();
        FrameFixture::SetUp();
        RegisterAnimationInternalCalls();
        Calls().clear();
    }
    void TearDown() override
    {
        // The reference is static and would keep the script Animation beyond this test, so it is
        // dropped before the base fixture tears down.
        HandledAnimation() = nullptr;
        FrameFixture::TearDown();
        Calls().clear();
    }

    // A game object with an Animation of two legacy clips, "walk" and "jump".
    Ref<OrvexEngine::GameObject> MakeAnimated()
    {
        Ref<OrvexEngine::GameObject> holder =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("hero"));
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : {"walk", "jump"})
        {
            AnimationClip* clip = Make<AnimationClip>();
            clip->SetName(name);
            // The clip is marked legacy before AwakeFromLoad, so it is already a legacy clip when
            // its load step runs.
            clip->m_Legacy = true;
            clip->AwakeFromLoad(kDidLoadFromDisk);
            clips.push_back(clip);
        }
        // Keeps the script component in m_Animation, which NativeAnimation and most tests depend
        // on, and then hands the clips to its native side. Each clip becomes a state under its own
        // name, "walk" first and "jump" second.
        m_Animation = holder->AddComponent<OrvexEngine::Animation>();
        Animation& native = NativeAnimation();
        native.SetClips(clips);
        native.SetClip(clips.front());
        return holder;
    }
    // Valid only after MakeAnimated, since it follows m_Animation to its native object without
    // checking either.
    Animation& NativeAnimation() { return *static_cast<Animation*>(m_Animation->m_NativeObjectPtr); }

    Ref<OrvexEngine::Animation> m_Animation;
};

TEST_F(AnimationScriptTest, PlayQueuedByModeAndStatesByIndex)
{
    MakeAnimated();
    EXPECT_TRUE(m_Animation->Play(brisol::NewStringFromUTF8("walk")));
    // Play mode 1 queues "jump" behind "walk" instead of replacing it. The queue adds a cloned
    // state, so the count goes from 2 to 3, the clone sits at index 2 and "walk" is still playing.
    EXPECT_TRUE(m_Animation->Play(brisol::NewStringFromUTF8("jump"), static_cast<OrvexEngine::PlayMode>(1)));
    ASSERT_EQ(m_Animation->GetStateCount(), 3);
    EXPECT_EQ(brisol::StringToUTF8(m_Animation->GetStateAtIndex(2)->get_name().Get()), "jump - Queued Clone");
    EXPECT_TRUE(m_Animation->IsPlaying(brisol::NewStringFromUTF8("walk")));

    // With three states the valid indices are 0 to 2, so these are the nearest values outside on
    // either side.
    for (int32_t index : {-1, 3})
    {
        const RaisedScriptException raised = CatchRaised([&] { m_Animation->GetStateAtIndex(index); });
        EXPECT_NE(raised.exceptionClass, nullptr) << index;
        EXPECT_EQ(raised.message, "Animation State out of bounds!") << index;
    }
}

// A script's foreach: the state names in walk order. `during` runs after
// the first step.
template <typename During>
std::vector<std::string> WalkStateNames(brisol::IEnumerator& walk, During during)
{
    std::vector<std::string> names;
    // Follows the protocol of a foreach: MoveNext comes before the first get_Current, and a false
    // result ends the walk. get_Current returns a general object, hence the cast to
    // AnimationState.
    while (walk.MoveNext())
    {
        names.push_back(brisol::StringToUTF8(
            brisol::Ref<OrvexEngine::AnimationState>(
                dynamic_cast<OrvexEngine::AnimationState*>(walk.get_Current().Get()))
                ->get_name()
                .Get()));
        // Runs while the walk is under way, after one name has been taken, so a change made here
        // can affect only the steps still to come.
        if (names.size() == 1)
            during();
    }
    return names;
}

TEST_F(AnimationScriptTest, ForeachWalksTheStatesCountedAtEveryStep)
{
    MakeAnimated();
    Ref<brisol::IEnumerator> walk = m_Animation->GetEnumerator();
    EXPECT_EQ(WalkStateNames(*walk, [] {}), (std::vector<std::string>{"walk", "jump"}));
    EXPECT_FALSE(walk->MoveNext()) << "a finished walk stays finished";

    // A finished walk starts over only after Reset. The second walk begins with two states; after
    // "walk" is read, queueing "jump" makes it three, and the clone is reached because the count
    // is not fixed at the start.
    walk->Reset();
    const auto queueOne = [&] { m_Animation->PlayQueued(brisol::NewStringFromUTF8("jump")); };
    EXPECT_EQ(WalkStateNames(*walk, queueOne), (std::vector<std::string>{"walk", "jump", "jump - Queued Clone"}))
        << "a state added during the walk is reached";
}

TEST_F(AnimationScriptTest, AWalkOverNoAnimationRaisesNullReference)
{
    // Creating an enumerator over null raises nothing; the exception comes at the first use. Both
    // ways of using it are tried, each in its own CatchRaised.
    Ref<OrvexEngine::AnimationStateEnumerator> walk = brisol::New<OrvexEngine::AnimationStateEnumerator>(nullptr);
    for (const auto& step : std::vector<std::function<void()>>{[&] { walk->MoveNext(); },
                                                               [&] { walk->get_Current(); }})
        EXPECT_EQ(CatchRaised(step).exceptionClass, brisol::NullReferenceException::StaticClass());
}

TEST_F(AnimationScriptTest, AStateGoneWithItsAnimationRaisesGetRef)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    Ref<OrvexEngine::AnimationState> walk = m_Animation->get_Item(brisol::NewStringFromUTF8("walk"));
    ASSERT_FALSE(walk.IsNull());
    walk->set_speed(2.0f);
    EXPECT_EQ(walk->get_speed(), 2.0f);
    // Removing the clips removes their native states, while the script still holds its
    // AnimationState. The property read must then raise instead of reaching into a state that is
    // gone.
    NativeAnimation().SetClips({});
    const RaisedScriptException raised = CatchRaised([&] { walk->get_speed(); });
    EXPECT_EQ(raised.message, "GetRef");
}

TEST_F(AnimationScriptTest, AStatesTimeAndSpeedRefuseValuesThatAreNotFinite)
{
    MakeAnimated();
    Ref<OrvexEngine::AnimationState> walk = m_Animation->get_Item(brisol::NewStringFromUTF8("walk"));
    ASSERT_FALSE(walk.IsNull());
    // Sets finite values first, so the checks below can show that a refused value left them as
    // they were.
    walk->set_time(0.5f);
    walk->set_speed(2.0f);
    struct Case
    {
        const char* property;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(OrvexEngine::AnimationState&, float);
    };
    const Case cases[] = {
        {"time", [](OrvexEngine::AnimationState& s, float v) { s.set_time(v); }},
        {"normalizedTime", [](OrvexEngine::AnimationState& s, float v) { s.set_normalizedTime(v); }},
        {"speed", [](OrvexEngine::AnimationState& s, float v) { s.set_speed(v); }},
    };
    for (const Case& c : cases)
    {
        for (float value : {NAN, -INFINITY})
        {
            SCOPED_TRACE(std::string(c.property) + " " + std::to_string(value));
            LogCapture log;
            c.set(*walk, value);
            const std::string kind = std::isnan(value) ? "NaN" : "infinite";
            // Take must return exactly this one warning. For speed and NaN it reads "Attempt to
            // set speed to NaN value from script ignored!"; negative infinity is described as
            // "infinite", without its sign.
            EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{
                                      {"Attempt to set " + std::string(c.property) + " to " + kind +
                                           " value from script ignored!",
                                       kLogTypeWarning}}));
            // Both properties are checked whichever setter ran. A refused normalizedTime must not
            // move time either, as the two describe the same position.
            EXPECT_EQ(walk->get_time(), 0.5f);
            EXPECT_EQ(walk->get_speed(), 2.0f);
        }
    }
}

TEST_F(AnimationScriptTest, EventsCallEveryScriptWithTheArgumentItsParameterTakes)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    Ref<Listener> listener = holder->AddComponent<Listener>();
    Ref<Listener> disabled = holder->AddComponent<Listener>();
    // Disabling the component does not take it out of event dispatch, so each call is expected
    // twice, once for either listener.
    disabled->set_enabled(false);
    AnimationState& walk = *NativeAnimation().FindState("walk");

    struct Case
    {
        const char* function;
        std::string expected;
    };
    // All cases use the same event values, 2.5, 7 and "hello". The type of the handler's parameter
    // decides which one it gets: Speed takes the float, Count and Move the integer, Say the
    // string, and Inspect the whole event.
    const Case cases[] = {
        {"Step", "Step"},     {"Speed", "Speed 2.500000"},
        {"Count", "Count 7"}, {"Say", "Say hello"},
        {"Move", "Move 7"},   {"Inspect", "Inspect Inspect 2.500000 7 hello legacy walk"},
    };
    for (const Case& c : cases)
    {
        AnimationEvent event;
        event.functionName = c.function;
        event.floatParameter = 2.5f;
        event.intParameter = 7;
        event.data = "hello";
        Calls().clear();
        EXPECT_TRUE(DispatchAnimationEvent(event, NativeAnimation(), &walk, nullptr, nullptr));
        EXPECT_EQ(Calls(), (std::vector<std::string>{c.expected, c.expected})) << "the disabled script too";
        // The firing state is set on the event only for the time of the dispatch and must not stay
        // behind, since the event outlives the call.
        EXPECT_EQ(event.firingState, nullptr);
    }
}

TEST_F(AnimationScriptTest, AnAnimatorsEventCarriesItsStateAndClipRecordsToTheScript)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    holder->AddComponent<Listener>();
    // Name, path and full path hashes, four state values, tag, loop.
    int32_t state[9] = {11, 22, 33, 0, 0, 0, 0, 44, 1};
    const float normalizedTime = 0.75f;
    // Copies the bits of 0.75 into the fourth slot, because the record mixes floats with integers.
    // Assigning the float directly would convert it to 0.
    std::memcpy(&state[3], &normalizedTime, sizeof(float));
    // Lays out a clip record as the dispatcher takes it, an instance ID followed by a weight; both
    // come out again in the handler's text.
    struct
    {
        int32_t clip = 4242;
        float weight = 0.25f;
    } clip;

    LogCapture log;
    AnimationEvent event;
    event.functionName = "Report";
    // A null animation state together with state and clip records makes this an animator's event.
    // The handler reports 33, the third slot, as the full path hash, and the last slot, 1, as
    // "loop".
    EXPECT_TRUE(DispatchAnimationEvent(event, NativeAnimation(), nullptr, state, &clip));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Report 33 0.750000 loop 4242 0.250000 animator"}));
    EXPECT_TRUE(log.TakeMessages().empty());

    // A legacy animation's event has no animator records: reading them is
    // reported, once for each.
    Calls().clear();
    AnimationState& walk = *NativeAnimation().FindState("walk");
    // The same event is sent again, now with a state and no records. Two log messages are
    // expected, one for each record the handler asks for.
    EXPECT_TRUE(DispatchAnimationEvent(event, NativeAnimation(), &walk, nullptr, nullptr));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Report 0 0.000000 once 0 0.000000 other"}));
    EXPECT_EQ(log.TakeMessages().size(), 2u);
}

TEST_F(AnimationScriptTest, NamesHashThroughTheAnimatorAndTheInfoRecordsMatchTheirNameForms)
{
    using OrvexEngine::Animator;
    auto text = [](const char* utf8) { return brisol::NewStringFromUTF8(utf8); };
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(Animator::StringToHash(text("")), 0);
    // The hash is above the largest signed 32-bit value, so the cast turns it into the negative
    // number StringToHash returns.
    EXPECT_EQ(Animator::StringToHash(text("Base Layer.Run")), static_cast<int32_t>(0xCEA82859u));

    OrvexEngine::AnimatorStateInfo state{};
    state.m_Name = Animator::StringToHash(text("Run"));
    state.m_Path = Animator::StringToHash(text("Moves.Run"));
    state.m_FullPath = Animator::StringToHash(text("Base Layer.Moves.Run"));
    state.m_Tag = Animator::StringToHash(text("Fast"));
    // IsName accepts any of three forms: the short name, the path and the full path. The tag is
    // stored apart, so "Fast" is no name and "Run" is no tag.
    for (const char* name : {"Run", "Moves.Run", "Base Layer.Moves.Run"})
        EXPECT_TRUE(state.IsName(text(name))) << name;
    EXPECT_FALSE(state.IsName(text("Fast")));
    EXPECT_TRUE(state.IsTag(text("Fast")));
    EXPECT_FALSE(state.IsTag(text("Run")));

    OrvexEngine::AnimatorTransitionInfo transition{};
    transition.m_Name = Animator::StringToHash(text("Run -> Jump"));
    transition.m_FullPath = Animator::StringToHash(text("Base Layer.Run -> Base Layer.Jump"));
    transition.m_UserName = Animator::StringToHash(text("Leap"));
    EXPECT_TRUE(transition.IsName(text("Run -> Jump")));
    EXPECT_TRUE(transition.IsName(text("Base Layer.Run -> Base Layer.Jump")));
    // The user name has a query of its own and does not count as a name of the transition.
    EXPECT_FALSE(transition.IsName(text("Leap")));
    EXPECT_TRUE(transition.IsUserName(text("Leap")));
}

TEST_F(AnimationScriptTest, HandlersWithTwoParametersAreReportedAndNotCalled)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    holder->AddComponent<Listener>();
    AnimationEvent event;
    event.functionName = "Pair";
    LogCapture log;
    DispatchAnimationEvent(event, NativeAnimation(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.TakeMessages(),
              (std::vector<std::string>{
                  "Failed to call AnimationEvent Pair of class AnimationListener.\nThe function "
                  "must have either 0 or 1 parameters and the parameter can only be: string, "
                  "float, int, enum, Object and AnimationEvent."}));
}

TEST_F(AnimationScriptTest, AHandlerCannotDestroyImmediately)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    holder->AddComponent<Listener>();
    ::GameObject* native = static_cast<::GameObject*>(holder->m_NativeObjectPtr);
    // Taken before the dispatch, so the later lookup goes by ID and does not depend on the object
    // still being there.
    const int32_t instanceID = native->GetInstanceID();
    AnimationEvent event;
    event.functionName = "Vanish";
    LogCapture log;
    DispatchAnimationEvent(event, NativeAnimation(), nullptr, nullptr, nullptr);
    EXPECT_EQ(FindLiveObject(instanceID), native) << "refused";
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(
        messages.front().find("not permitted during physics trigger/contact, animation event callbacks"),
        std::string::npos);
    // The guard is raised only while the handler runs. If it stayed above 0, later immediate
    // destruction outside any event would be refused too.
    EXPECT_EQ(IsImmediateDestroyForbidden(), 0) << "the guard is restored";

    // The object survived the handler, so it can be used again here. Once it is inactive, dispatch
    // returns false.
    native->SetActive(false);
    EXPECT_FALSE(DispatchAnimationEvent(event, NativeAnimation(), nullptr, nullptr, nullptr)) << "inactive";
}
TEST_F(AnimationScriptTest, AHandlerThatReordersTheStatesLeavesEveryOtherStateInPlace)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    holder->AddComponent<Listener>();
    // Reorder has no parameter through which it could receive the Animation, so it finds it here.
    HandledAnimation() = m_Animation;
    AnimationClip& walk = *NativeAnimation().FindState("walk")->GetClip();
    AnimationEvent reorder;
    reorder.time = 0.5f;
    reorder.functionName = "Reorder";
    walk.m_Events.push_back(reorder);
    // Runs the clip's load step again after the event was added. The event at 0.5 seconds has to
    // be in place before the clone below is queued.
    walk.AwakeFromLoad(kDidLoadFromDisk);

    // A clone of "walk" playing at once, first in the sorted list.
    const double start = ReadDelayedCallClock().activeTime;
    // The clone shares the clip of "walk" and therefore its event. Starting immediately ties its
    // playback to the clock value read just before.
    ASSERT_FALSE(m_Animation
                     ->PlayQueued(brisol::NewStringFromUTF8("walk"), OrvexEngine::QueueMode::StartImmediately,
                                  OrvexEngine::PlayMode::SameLayerOnly)
                     .IsNull());
    // Sampling sorts the states, and the check below makes sure that the clone really comes first,
    // so that the update meets it before the others.
    m_Animation->Sample();
    ASSERT_EQ(NativeAnimation().GetStateAtIndex(0)->GetName(), "walk - Queued Clone");

    // Its event fires; the stopped clone goes, "walk" and "jump" stay.
    NativeAnimation().UpdateAnimation(start + 0.6);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Reorder"});
    std::vector<std::string> left;
    for (int32_t index = 0; index < NativeAnimation().GetStateCount(); ++index)
        left.push_back(NativeAnimation().GetStateAtIndex(index)->GetName());
    // Sorted by name, because the test is about which states remain and not about their order
    // after the layer change.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"jump", "walk"}));
}

TEST_F(AnimationScriptTest, ScriptFloatsAreWrittenThroughTheirRealOffsets)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    Ref<Listener> listener = holder->AddComponent<Listener>();
    ::MonoBehaviour& behaviour = *static_cast<::MonoBehaviour*>(listener->m_NativeObjectPtr);
    ::GameObject& native = *static_cast<::GameObject*>(holder->m_NativeObjectPtr);

    // Through the generic registry: bound in the script object, read back.
    GenericBindingRegistry& registry = GetGenericBindingRegistry();
    GenericBinding binding;
    // The empty path means the object itself, and the script's instance ID tells which script
    // class the field name belongs to. The false asks for a value binding, not a reference
    // binding.
    registry.CreateGenericBinding("", ClassID::MonoBehaviour, behaviour.GetScript().GetInstanceID(), "glow",
                                  false, binding);
    BoundCurve bound;
    ASSERT_EQ(registry.Bind(binding, *native.QueryTransform(), bound), kBindValueTypeFloat);
    EXPECT_TRUE(SetBoundFloatValue(bound, 0.25f));
    // Read directly from the script object, so the write must have landed in the field itself; the
    // next line reads it back through the binding.
    EXPECT_EQ(listener->glow, 0.25f);
    EXPECT_EQ(GetBoundFloatValue(bound), 0.25f);

    // Through a legacy clip's float curve on the script.
    AnimationClip& clip = *NativeAnimation().FindState("walk")->GetClip();
    FloatCurve curve;
    curve.classID = ClassID::MonoBehaviour;
    curve.attribute = "glow";
    curve.script = behaviour.GetScript();
    // Both keys hold 0.75, so the curve is flat and the result does not depend on the exact time
    // sampled. The value differs from the 0.25 left by the binding, so an unchanged field would be
    // noticed.
    curve.curve.m_Curve.push_back(Keyframe(0.0f, 0.75f));
    curve.curve.m_Curve.push_back(Keyframe(1.0f, 0.75f));
    clip.m_FloatCurves.push_back(curve);
    // The curve was added to a clip that was already loaded, so the load step runs again before
    // the clip is played.
    clip.AwakeFromLoad(kDidLoadFromDisk);
    m_Animation->Play(brisol::NewStringFromUTF8("walk"));
    m_Animation->Sample();
    EXPECT_EQ(listener->glow, 0.75f);
}
TEST_F(AnimationScriptTest, AScriptReferenceFieldTakesOnlyObjectsOfItsClass)
{
    Ref<OrvexEngine::GameObject> holder = MakeAnimated();
    Ref<Listener> listener = holder->AddComponent<Listener>();
    ::MonoBehaviour& behaviour = *static_cast<::MonoBehaviour*>(listener->m_NativeObjectPtr);
    ::GameObject& native = *static_cast<::GameObject*>(holder->m_NativeObjectPtr);
    GenericBindingRegistry& registry = GetGenericBindingRegistry();
    GenericBinding binding;
    registry.CreateGenericBinding("", ClassID::MonoBehaviour, behaviour.GetScript().GetInstanceID(), "anchor",
                                  true, binding);
    BoundCurve bound;
    // For a reference field the binding reports the class that the field accepts, here Transform,
    // taken from the type of anchor.
    ASSERT_EQ(registry.BindPPtr(binding, *native.QueryTransform(), bound), ClassID::Transform);

    // References are passed as instance IDs. The ID of a transform fits the field and reads back
    // unchanged.
    EXPECT_TRUE(SetBoundPPtrValue(bound, native.QueryTransform()->GetInstanceID()));
    EXPECT_EQ(GetBoundPPtrValue(bound), native.QueryTransform()->GetInstanceID());
    EXPECT_FALSE(listener->anchor.IsNull());
    // This ID belongs to a live object of the wrong class. The field is cleared instead of keeping
    // the earlier transform, and reading the binding then gives 0, the ID for no object.
    SetBoundPPtrValue(bound, native.GetInstanceID());
    EXPECT_TRUE(listener->anchor.IsNull()) << "a game object is no transform";
    EXPECT_EQ(GetBoundPPtrValue(bound), 0);
}
} // namespace
