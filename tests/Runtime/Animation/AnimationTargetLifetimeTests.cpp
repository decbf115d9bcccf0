#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Animation/AnimationFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A float an animation writes, counting the writes it saw land.
class Meter : public Component
{
    ORVEX_DECLARE_CLASS(Meter, Component, 255, false)
    ORVEX_DECLARE_SERIALIZE(Meter)
public:
    Meter(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    float m_Level = 0.0f;
};

template <class TransferFunction>
void Meter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Level);
}

// Destroys its victim when its game object is deactivated.
class Saboteur : public Component
{
    ORVEX_DECLARE_CLASS(Saboteur, Component, 256, false)
public:
    Saboteur(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void Deactivate(DeactivateOperation operation) override
    {
        Component::Deactivate(operation);
        if (Object* target = FindLiveObject(victim))
            DestroyObjectWithChecks(target);
    }
    int32_t victim = 0;
};

// Runs its action when its game object is deactivated, as a script's
// OnDisable would.
class Meddler : public Component
{
    ORVEX_DECLARE_CLASS(Meddler, Component, 257, false)
public:
    Meddler(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
    void Deactivate(DeactivateOperation operation) override
    {
        Component::Deactivate(operation);
        if (action)
            action();
    }
    std::function<void()> action;
};
} // namespace

ORVEX_IMPLEMENT_SERIALIZE(Meter)

namespace
{
class AnimationTargetLifetimeTest : public AnimationTest
{
protected:
    void RegisterExtraClasses() override
    {
        AnimationTest::RegisterExtraClasses();
        RegisterEngineClassOf<Meter>();
        RegisterEngineClassOf<Saboteur>();
        RegisterEngineClassOf<Meddler>();
    }

    static FloatCurve Constant(const char* path, int32_t classID, const char* attribute, float value)
    {
        FloatCurve curve;
        curve.path = path;
        curve.classID = classID;
        curve.attribute = attribute;
        curve.curve.m_Curve.push_back(Keyframe(0.0f, value));
        curve.curve.m_Curve.push_back(Keyframe(1.0f, value));
        return curve;
    }
};

TEST_F(AnimationTargetLifetimeTest, ATargetDestroyedWhileSamplingIsNotWrittenAndTheNextSamplingRebinds)
{
    Transform& root = MakeTransform("root", nullptr, Listener::kNone);
    Transform& a = MakeTransform("a", &root, Listener::kNone);
    Transform& b = MakeTransform("b", &root, Listener::kNone);
    Meter& doomed = Produce<Meter>();
    b.GetGameObject().AddComponentInternal(&doomed);
    Saboteur& saboteur = Produce<Saboteur>();
    a.GetGameObject().AddComponentInternal(&saboteur);
    saboteur.victim = doomed.GetInstanceID();

    // "a" m_IsActive binds ahead of "b" m_Level: its write runs the
    // deactivation that destroys the meter before the meter's turn.
    AnimationClip& clip = Produce<AnimationClip>();
    clip.SetName("sabotage");
    clip.m_Legacy = true;
    clip.m_FloatCurves.push_back(Constant("a", ClassID::GameObject, "m_IsActive", 0.0f));
    clip.m_FloatCurves.push_back(Constant("b", Meter::kClassID, "m_Level", 5.0f));
    clip.AwakeFromLoad(kDidLoadFromDisk);
    Animation& animation = AddAnimation(root, {&clip});

    Frame(0.1);
    EXPECT_FALSE(a.GetGameObject().IsSelfActive());
    EXPECT_EQ(FindLiveObject(saboteur.victim), nullptr);

    // A new meter in its place: the next sampling binds and writes it.
    Meter& replacement = Produce<Meter>();
    b.GetGameObject().AddComponentInternal(&replacement);
    Frame(0.1);
    EXPECT_EQ(replacement.m_Level, 5.0f);
    EXPECT_TRUE(animation.IsPlaying());
}

// A write's callbacks may queue states (growing the state list) or sample
// again (sorting it): the sampling under way still writes each curve from
// the states it started with.
TEST_F(AnimationTargetLifetimeTest, CallbacksOfAWriteThatChangeTheStatesLeaveTheSamplingUnderWayIntact)
{
    struct Case
    {
        const char* what;
        void (*act)(Animation&);
    };
    const Case cases[] = {
        {"queue clones",
         [](Animation& animation)
         {
             for (int clone = 0; clone < 20; ++clone)
                 animation.QueueByName("zoom", 0.0f, kQueueWaitInQueue, kPlaySameLayerOnly);
         }},
        {"sample again",
         [](Animation& animation)
         {
             animation.FindState("push")->SetLayer(1);
             animation.Sample();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Transform& root = MakeTransform("root", nullptr, Listener::kNone);
        Transform& a = MakeTransform("a", &root, Listener::kNone);
        Transform& b = MakeTransform("b", &root, Listener::kNone);
        Meter& meter = Produce<Meter>();
        b.GetGameObject().AddComponentInternal(&meter);
        Meddler& meddler = Produce<Meddler>();
        a.GetGameObject().AddComponentInternal(&meddler);

        // "push" plays and sets the meter to 5; "zoom", which would set 9,
        // stays stopped. "a" m_IsActive is written ahead of the meter.
        AnimationClip& push = Produce<AnimationClip>();
        push.SetName("push");
        push.m_Legacy = true;
        push.m_FloatCurves.push_back(Constant("a", ClassID::GameObject, "m_IsActive", 0.0f));
        push.m_FloatCurves.push_back(Constant("b", Meter::kClassID, "m_Level", 5.0f));
        push.AwakeFromLoad(kDidLoadFromDisk);
        AnimationClip& zoom = Produce<AnimationClip>();
        zoom.SetName("zoom");
        zoom.m_Legacy = true;
        zoom.m_FloatCurves.push_back(Constant("b", Meter::kClassID, "m_Level", 9.0f));
        zoom.AwakeFromLoad(kDidLoadFromDisk);
        Animation& animation = AddAnimation(root, {&push, &zoom});
        meddler.action = [&animation, act = c.act] { act(animation); };

        Frame(0.1);
        EXPECT_FALSE(a.GetGameObject().IsSelfActive());
        EXPECT_EQ(meter.m_Level, 5.0f);
        meddler.action = nullptr;
    }
}
} // namespace
