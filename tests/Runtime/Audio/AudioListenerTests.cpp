#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Camera/RenderingTime.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Stands for the physics library's body: only its class number matters here.
class BodyStandIn : public Component
{
    ORVEX_DECLARE_CLASS(BodyStandIn, Component, 54, false)
public:
    BodyStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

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
        SetRenderingTimeSource(nullptr);
        AudioTest::TearDown();
    }
    void RegisterExtraClasses() override
    {
        AudioTest::RegisterExtraClasses();
        RegisterEngineClassOf<BodyStandIn>();
    }

    AudioListener& AddListener(GameObject& gameObject)
    {
        AudioListener& listener = Produce<AudioListener>();
        listener.Reset();
        gameObject.AddComponentInternal(&listener);
        listener.AwakeFromLoad(kDidLoadFromDisk);
        return listener;
    }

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
    audiokit::Vector3 velocity{9.0f, 9.0f, 9.0f};
    audiokit::Vector3 forward;
    EXPECT_EQ(KitListener(&velocity, &forward).z, 3.0f);
    EXPECT_EQ(velocity.x, 0.0f); // the first update after enabling does not move
    EXPECT_EQ(forward.z, 1.0f);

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
    ear.GetTransform().SetParent(&body.GetTransform(), Transform::kDisableTransformMessage);
    AudioListener& listener = AddListener(ear);

    ear.GetTransform().SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    m_Manager->Update();
    EXPECT_EQ(listener.GetVelocityUpdateMode(), AudioListener::kVelocityFixed);
    EXPECT_EQ(KitListener().x, 0.0f);
    m_Manager->FixedUpdate();
    EXPECT_EQ(KitListener().x, 4.0f);
}
} // namespace
