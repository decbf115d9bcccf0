/*
 * The tests attach an AudioListener to a game object and check what the manager and the kit learn
 * from it. A fixed frame time replaces the real one, so velocities can be worked out by hand.
 * Position and velocity reach the kit through the manager's Update or FixedUpdate, depending on
 * whether a body sits above the listener. The last test replaces the script filter layer with a
 * double to see which units the listener takes over.
 */
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"

#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Stands for the physics library's body: only its class number matters here.
class BodyStandIn : public Component
{
    ORVEX_DECLARE_CLASS(BodyStandIn, Component, 54, false)
public:
    BodyStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// The two fields must stay reciprocal: with 0.1 s per frame, a velocity is the distance moved
// times 10.
RenderingTime TenFramesASecond()
{
    RenderingTime time;
    time.deltaTime = 0.1f;
    time.invDeltaTime = 10.0f;
    return time;
}

class AudioListenerTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        SetRenderingTimeSource(&TenFramesASecond);
    }
    void TearDown() override
    {
        // The time source is global, so it is cleared here and does not leak into later tests.
        SetRenderingTimeSource(nullptr);
        AudioTest::TearDown();
    }
    void RegisterExtraClasses() override
    {
        // The override hides the base registration, so the base is called explicitly to keep its
        // classes.
        AudioTest::RegisterExtraClasses();
        RegisterEngineClassOf<BodyStandIn>();
        RegisterEngineClassOf<MonoBehaviour>();
    }

    // The listener is attached before AwakeFromLoad, since waking it already uses the game
    // object's place, parents and scripts.
    AudioListener& AddListener(GameObject& gameObject)
    {
        AudioListener& listener = Produce<AudioListener>();
        listener.Reset();
        gameObject.AddComponentInternal(&listener);
        listener.AwakeFromLoad(kDidLoadFromDisk);
        return listener;
    }

    // Reads listener 0 back from the kit. The position is returned, while velocity and forward are
    // filled only when the caller passes a pointer.
    audiokit::Vector3 KitListener(audiokit::Vector3* velocity = nullptr, audiokit::Vector3* forward = nullptr)
    {
        audiokit::Vector3 position;
        Kit().get3DListenerAttributes(0, &position, velocity, forward, nullptr);
        return position;
    }
};

TEST_F(AudioListenerTest, AnEnabledListenerJoinsTheManagerAndHandsTheKitItsPlaceAndMotion)
{
    GameObject& ear = MakeObject("ear");
    ear.GetTransform().SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    AudioListener& listener = AddListener(ear);
    EXPECT_EQ(m_Manager->GetFirstListener(), &listener);
    // The nines make sure that the zero checked below was written by the kit and is not a
    // leftover.
    audiokit::Vector3 velocity{9.0f, 9.0f, 9.0f};
    audiokit::Vector3 forward;
    EXPECT_EQ(KitListener(&velocity, &forward).z, 3.0f);
    EXPECT_EQ(velocity.x, 0.0f); // the first update after enabling does not move
    EXPECT_EQ(forward.z, 1.0f);

    // A move of 0.5 along x within one 0.1 s frame gives the velocity of 5 expected below.
    ear.GetTransform().SetPosition(Vector3f(1.5f, 2.0f, 3.0f));
    m_Manager->Update();
    EXPECT_EQ(listener.GetVelocityUpdateMode(), AudioListener::kVelocityDynamic);
    EXPECT_EQ(KitListener(&velocity).x, 1.5f);
    EXPECT_FLOAT_EQ(velocity.x, 5.0f);

    listener.SetEnabled(false);
    EXPECT_EQ(m_Manager->GetFirstListener(), nullptr);
}

TEST_F(AudioListenerTest, AListenerUnderABodyUpdatesInTheFixedStepOnly)
{
    GameObject& body = MakeObject("body");
    body.AddComponentInternal(&Produce<BodyStandIn>());
    GameObject& ear = MakeObject("ear");
    // The body is on the parent, not on the listener's own object, so the fixed mode must come
    // from looking up the hierarchy.
    ear.GetTransform().SetParent(&body.GetTransform(), Transform::kDisableTransformMessage);
    AudioListener& listener = AddListener(ear);

    ear.GetTransform().SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    m_Manager->Update();
    EXPECT_EQ(listener.GetVelocityUpdateMode(), AudioListener::kVelocityFixed);
    // The transform is already at 4, but Update leaves the kit's copy at 0 until the fixed step.
    EXPECT_EQ(KitListener().x, 0.0f);
    m_Manager->FixedUpdate();
    EXPECT_EQ(KitListener().x, 4.0f);
}
// The script filter layer as the listener sees it: one unit per script
// component, some already held by a source.
struct FilterLayerDouble
{
    std::map<Component*, audiokit::DSP*> units;
    std::map<audiokit::DSP*, bool> heldBySource;
    std::map<audiokit::DSP*, AudioListener*> owner;
};
// The lambdas below capture nothing and reach the test's local double through this pointer, which
// is valid only while that test runs.
FilterLayerDouble* g_Filters = nullptr;

TEST_F(AudioListenerTest, ScriptFiltersJoinTheEffectsGroupUnlessASourceHoldsThem)
{
    FilterLayerDouble filters;
    g_Filters = &filters;
    ListenerScriptFilterAccess access;
    access.getOrCreateDSP = [](Component& script) {
        auto found = g_Filters->units.find(&script);
        return found != g_Filters->units.end() ? found->second : nullptr;
    };
    access.claimForListener = [](audiokit::DSP& dsp, AudioListener& listener) {
        // A unit missing from the map is inserted as false, so units not marked as held count as
        // free.
        if (g_Filters->heldBySource[&dsp])
            return false;
        g_Filters->owner[&dsp] = &listener;
        return true;
    };
    SetListenerScriptFilterAccess(access);

    audiokit::DSPDescription description;
    audiokit::DSP* free = nullptr;
    audiokit::DSP* held = nullptr;
    Kit().createDSP(&description, &free);
    Kit().createDSP(&description, &held);
    GameObject& ear = MakeObject("ear");
    MonoBehaviour& freeScript = Produce<MonoBehaviour>();
    MonoBehaviour& heldScript = Produce<MonoBehaviour>();
    ear.AddComponentInternal(&freeScript);
    ear.AddComponentInternal(&heldScript);
    // The map must be complete before AddListener, because waking the listener asks for each
    // script's unit.
    filters.units = {{&freeScript, free}, {&heldScript, held}};
    filters.heldBySource[held] = true;

    LogCapture log;
    AudioListener& listener = AddListener(ear);
    // The hooks are taken out before the pointer is cleared, so no later lookup can go through a
    // null g_Filters.
    SetListenerScriptFilterAccess(ListenerScriptFilterAccess());
    g_Filters = nullptr;

    int units = 0;
    m_Manager->GetChannelGroup_FX_IgnoreVolume()->getNumDSPs(&units);
    // Only the free unit joins the group; the refused one stays without a group and accounts for
    // the single warning.
    EXPECT_EQ(units, 1);
    EXPECT_EQ(free->Group(), m_Manager->GetChannelGroup_FX_IgnoreVolume());
    EXPECT_EQ(held->Group(), nullptr);
    EXPECT_EQ(filters.owner[free], &listener);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    EXPECT_EQ(entries[0].message.rfind("GameObject has both an AudioSource and an AudioListener attached.", 0), 0u);
}
} // namespace
