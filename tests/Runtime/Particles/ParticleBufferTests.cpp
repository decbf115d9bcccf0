/*
 * Checks that the parallel channels of a particle buffer stay in step when particles are added,
 * killed, swapped or merged, and that optional channels and event lists hold storage just after
 * being turned on. Most tests start from a buffer whose channel values equal the particle's index,
 * so a value found in another slot tells which particle moved there.
 */
#include "Runtime/Particles/ParticleBuffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A buffer of `count` particles whose every channel holds its index.
std::unique_ptr<ParticleBuffer> NumberedBuffer(size_t count)
{
    auto buffer = std::make_unique<ParticleBuffer>();
    buffer->Resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const float v = float(i);
        buffer->position[i] = Vector3f(v, v, v);
        buffer->velocity[i] = Vector3f(v, 0, 0);
        buffer->animatedVelocity[i] = Vector3f(0, v, 0);
        buffer->rotation[i] = v;
        buffer->size[i] = v;
        buffer->color[i] = ColorRGBA32(uint32_t(i));
        buffer->randomSeed[i] = uint32_t(i);
        buffer->lifetimePercent[i] = v;
        buffer->invStartLifetime[i] = v;
    }
    return buffer;
}

TEST(ParticleBufferTest, OptionalChannelsAppearWithTheirStartValues)
{
    auto buffer = NumberedBuffer(10);
    buffer->EnableAxisOfRotation();
    ASSERT_EQ(buffer->axisOfRotation.size(), 10u);
    for (const Vector3f& axis : buffer->axisOfRotation)
        EXPECT_EQ(axis, Vector3f(0, 1, 0));

    buffer->EnableAngularVelocity();
    // Non-zero values are planted here so that the clearing done by Enable3DRotation can be seen.
    for (float& w : buffer->angularVelocityZ)
        w = 3.0f;
    buffer->Enable3DRotation();
    ASSERT_EQ(buffer->angularVelocityX.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(buffer->angularVelocityX[i], 0.0f);
        EXPECT_EQ(buffer->angularVelocityZ[i], 0.0f)
            << "turning on 3D rotation clears every angular velocity";
        EXPECT_EQ(buffer->rotationY[i], 0.0f);
    }

    // Raising the count to 2 allocates a second accumulator, and lowering it leaves that storage
    // in place. The later Resize to 12 then reaches accumulator 0 but leaves accumulator 1 at 10
    // entries.
    buffer->SetEmitAccumulatorCount(2);
    buffer->SetEmitAccumulatorCount(1);
    EXPECT_EQ(buffer->GetEmitAccumulatorCount(), 1);
    EXPECT_EQ(buffer->emitAccumulator[1].size(), 10u) << "storage is never shrunk";
    buffer->Resize(12);
    EXPECT_EQ(buffer->emitAccumulator[0].size(), 12u);
    EXPECT_EQ(buffer->emitAccumulator[1].size(), 10u) << "an unused accumulator is not resized";
    EXPECT_EQ(buffer->rotationX.size(), 12u);
    EXPECT_EQ(buffer->emitterVelocity.size(), 0u) << "a channel never turned on stays empty";
}

TEST(ParticleBufferTest, KillMovesTheLastParticleIntoTheSlot)
{
    auto buffer = NumberedBuffer(5);
    buffer->EnableAxisOfRotation();
    // Enabling the channel gave all axes the same start value, so the last one is marked to make
    // its move visible.
    buffer->axisOfRotation[4] = Vector3f(4, 4, 4);
    // Particle 4 fills slot 3 and the count drops to 4. Order is not kept, and a loop that kills
    // has to look at the same slot again, since it now holds another particle.
    buffer->Kill(3);
    ASSERT_EQ(buffer->Count(), 4u);
    EXPECT_EQ(buffer->position[3], Vector3f(4, 4, 4));
    EXPECT_EQ(buffer->randomSeed[3], 4u);
    EXPECT_EQ(buffer->axisOfRotation[3], Vector3f(4, 4, 4));
    EXPECT_EQ(buffer->axisOfRotation.size(), 4u);

    // Slot 3 holds former particle 4 after the kill, so the swap brings 4 to slot 0 and 0 to slot
    // 3.
    buffer->Swap(0, 3);
    EXPECT_EQ(buffer->size[0], 4.0f);
    EXPECT_EQ(buffer->size[3], 0.0f);
    EXPECT_EQ(buffer->color[0].GetUInt32(), 4u);
}

TEST(ParticleBufferTest, StagingMergesBehindTheLiveParticles)
{
    auto main = NumberedBuffer(3);
    auto staging = NumberedBuffer(2);
    main->EnableAxisOfRotation();
    staging->EnableAxisOfRotation();
    staging->axisOfRotation[1] = Vector3f(9, 9, 9);
    main->MergeStaging(*staging);
    ASSERT_EQ(main->Count(), 5u);
    EXPECT_EQ(staging->Count(), 0u);
    // Slot 4 is 3 live particles plus staging index 1, hence the value 1. Slot 3 likewise holds
    // staging particle 0.
    EXPECT_EQ(main->position[4], Vector3f(1, 1, 1));
    EXPECT_EQ(main->lifetimePercent[3], 0.0f);
    EXPECT_EQ(main->axisOfRotation[4], Vector3f(9, 9, 9));
    EXPECT_EQ(main->axisOfRotation.size(), 5u);
}

TEST(ParticleBufferTest, CollisionEventListsSwapAndSort)
{
    auto buffer = NumberedBuffer(0);
    buffer->SetRecordsCollisionEvents(true);
    for (int32_t body : {7, 3, 5})
    {
        ParticleCollisionRecord record{};
        record.bodyInstanceID = body;
        buffer->AppendEvent(record);
    }
    // Sorting works on the current list, so it comes before the swap that hands that list over for
    // delivery and leaves the current one empty. Bodies 7, 3, 5 are delivered as 3, 5, 7.
    buffer->SortEvents();
    buffer->SwapEvents();
    ASSERT_EQ(buffer->DeliveredEvents().size(), 3u);
    EXPECT_EQ(buffer->DeliveredEvents()[0].bodyInstanceID, 3);
    EXPECT_EQ(buffer->DeliveredEvents()[2].bodyInstanceID, 7);
    EXPECT_TRUE(buffer->CurrentEvents().empty());

    buffer->SetRecordsCollisionEvents(false);
    buffer->SetRecordsCollisionEvents(true);
    EXPECT_TRUE(buffer->CurrentEvents().empty());
    EXPECT_TRUE(buffer->DeliveredEvents().empty()) << "turning events off frees both lists";
}
} // namespace
