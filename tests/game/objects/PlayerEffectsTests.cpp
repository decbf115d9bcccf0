/*
 * Checks how the runner's particle effects are played, stopped and placed. Each test hangs new
 * effects under the PlayerEffects object and assigns them to its fields. Where a starting place
 * matters, it then calls Start by hand, which has to come after the assignment because that is
 * when the place is remembered. The homing test instead runs two coroutines over real frames.
 */
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using Effect = brisol::Ref<OrvexEngine::ParticleSystem>;

class PlayerEffectsTest : public PickupFrameTest
{
protected:
    // The parent is set before the local position, so the position counts in the space of the
    // effects object.
    Effect NewEffect(const char* name, Vector3 localPosition)
    {
        Ref<OrvexEngine::GameObject> holder = Make(name);
        holder->get_transform()->set_parent(m_Effects->get_transform());
        holder->get_transform()->set_localPosition(localPosition);
        return holder->AddComponent<OrvexEngine::ParticleSystem>();
    }

    // Overwrites the one entry the fixture added, so the next effect played sees the new
    // character.
    void SelectCharacter(int32_t id)
    {
        m_Registry->Characters->set_Item(0, brisol::New<Game::CharacterDefinition>(id));
    }
};

TEST_F(PlayerEffectsTest, AnInactiveEffectIsNotPlayedButItsStopStillStopsIt)
{
    m_Effects->MagnetEffect = NewEffect("Magnet", Vector3());
    // Played while still active, so that the stop on the inactive object has something to stop.
    m_Effects->MagnetEffect->Play(true);
    m_Effects->MagnetEffect->get_gameObject()->SetActive(false);
    m_Effects->StopMagnetEffect();
    EXPECT_FALSE(m_Effects->MagnetEffect->get_isPlaying());
    m_Effects->PlayMagnetEffect();
    EXPECT_FALSE(m_Effects->MagnetEffect->get_isPlaying());
}

TEST_F(PlayerEffectsTest, WithTheFirstGuardEffectInactiveOnlyTheSecondPlaysAndIsPlaced)
{
    m_Effects->GuardEffectA = NewEffect("GuardA", Vector3(0.0f, 1.0f, 0.0f));
    m_Effects->GuardEffectB = NewEffect("GuardB", Vector3(5.0f, 5.0f, 5.0f));
    // Remembers the first effect's place, (0, 1, 0). The second starts at (5, 5, 5) and must still
    // move there, even though the first is inactive and does not play.
    m_Effects->Start();
    m_Effects->GuardEffectA->get_gameObject()->SetActive(false);
    m_Effects->PlayGuardEffects();
    EXPECT_FALSE(m_Effects->GuardEffectA->get_isPlaying());
    EXPECT_TRUE(m_Effects->GuardEffectB->get_isPlaying());
    EXPECT_EQ(m_Effects->GuardEffectB->get_transform()->get_localPosition(), Vector3(0.0f, 1.0f, 0.0f));
}

TEST_F(PlayerEffectsTest, CharacterThreeHasItsOwnPlaceAndOthersReturnToTheStartingOne)
{
    m_Effects->ProtectionEffectA = NewEffect("Protection", Vector3(0.0f, 2.0f, 0.0f));
    m_Effects->ProtectionPositionForCharacter3 = Vector3(0.0f, 1.2f, 0.3f);
    m_Effects->Start();
    SelectCharacter(3);
    m_Effects->PlayProtectionEffectA();
    EXPECT_EQ(m_Effects->ProtectionEffectA->get_transform()->get_localPosition(), Vector3(0.0f, 1.2f, 0.3f));
    SelectCharacter(1);
    m_Effects->PlayProtectionEffectA();
    EXPECT_EQ(m_Effects->ProtectionEffectA->get_transform()->get_localPosition(), Vector3(0.0f, 2.0f, 0.0f));
    m_Effects->MagnetEffect = NewEffect("Magnet", Vector3(1.0f, 2.0f, 3.0f));
    // The magnet effect did not exist at the first Start, so a second one is needed to remember
    // its place. The protection effect is back at its starting place by now, so remembering it
    // again changes nothing.
    m_Effects->Start();
    m_Effects->PlayMagnetEffect();
    // Lowering changes only the height, here from 2 to 0.3, and PlaceMagnetEffect brings the
    // remembered height back.
    m_Effects->LowerMagnetEffect();
    EXPECT_EQ(m_Effects->MagnetEffect->get_transform()->get_localPosition(), Vector3(1.0f, 0.3f, 3.0f));
    m_Effects->PlaceMagnetEffect();
    EXPECT_EQ(m_Effects->MagnetEffect->get_transform()->get_localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(PlayerEffectsTest, ANewerHomingFlightTakesTheEffectOverAndADestroyedTargetStopsIt)
{
    m_Effects->HomingEffect = NewEffect("Homing", Vector3());
    // The first flight heads for z = 100 and the second for z = -100. An effect below -1 after
    // five frames therefore shows that the later flight alone steers it.
    m_Effects->StartCoroutine(m_Effects->FlyEffectToPoint(Vector3(0.0f, 0.0f, 100.0f)));
    Ref<OrvexEngine::GameObject> target = Make("Drawn");
    target->get_transform()->set_position(Vector3(0.0f, 0.0f, -100.0f));
    m_Effects->StartCoroutine(m_Effects->FlyEffectTo(target->get_transform()));
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02);
    EXPECT_LT(m_Effects->HomingEffect->get_transform()->get_position().z, -1.0f);
    EXPECT_TRUE(m_Effects->HomingEffect->get_isPlaying());
    const float reached = m_Effects->HomingEffect->get_transform()->get_position().z;
    // Destroyed at once, in mid-flight, so the coroutine meets a dead target on its next turn.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(target.Get()));
    Frame(0.02);
    Frame(0.02);
    EXPECT_FALSE(m_Effects->HomingEffect->get_isPlaying());
    // Allows about one unit of further travel before the stop, but not a flight that carries on.
    EXPECT_NEAR(m_Effects->HomingEffect->get_transform()->get_position().z, reached, 1.01f);
}
} // namespace
