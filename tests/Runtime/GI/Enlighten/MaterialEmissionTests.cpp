/*
 * Checks that setting a material's emission for one instance writes to that instance's clusters in
 * the system's emissive buffer and leaves the others alone. The system is written to disk, loaded
 * and committed before its buffer is touched.
 */
#include "GIDataFixture.h"

#include "Runtime/GI/Enlighten/GIMaterialEmission.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "platform/gikit/KitBuffers.h"

#include <gtest/gtest.h>

using namespace gitest;

namespace
{
const Id kFloor = MakeId(0x3f, 1);
// RowSystem gives cluster i the instance 0xA0 + i.
const Id kMiddleInstance = MakeId(0xA1);
// A row of three has the instances 0xA0 to 0xA2, so this ID matches no cluster.
const Id kStranger = MakeId(0xEE);
} // namespace

TEST_F(GIDataTest, AnInstancesEmissionReachesOnlyItsClustersInLinearSpace)
{
    PutSystem(RowSystem(kFloor, 3));
    RadiosityDataStore store;
    ASSERT_TRUE(store.LoadSystem(directory, HashOf(kFloor)));
    store.CommitPending();
    RadiosityData* floor = store.FindSystem(HashOf(kFloor));

    // The three colour channels differ so that each meets its own conversion: 1 stays 1, 0.5 takes
    // the sRGB curve and 0.04045 is divided by 12.92. Alpha is stored unconverted.
    ASSERT_TRUE(SetMaterialEmission(HashOf(kMiddleInstance), floor, ColorRGBAf(1.0f, 0.5f, 0.04045f, 0.5f)));
    const gikit::EmissiveBuffer* emissive = floor->GetEmissiveBuffer();
    ASSERT_EQ(gikit::BufferClusterCount(emissive), 3);
    const float* values = gikit::BufferValues(emissive);
    // The others keep the rendered emission: black, with the kit's alpha of 1.
    const float expected[3][4] = {{0, 0, 0, 1}, {1.0f, 0.2140411f, 0.04045f / 12.92f, 0.5f}, {0, 0, 0, 1}};
    for (int cluster = 0; cluster < 3; ++cluster)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(values[cluster * 4 + channel], expected[cluster][channel], 1e-6f)
                << "cluster " << cluster << ", channel " << channel;

    EXPECT_FALSE(SetMaterialEmission(HashOf(kStranger), floor, ColorRGBAf(1, 1, 1, 1))) << "no cluster of it";
    EXPECT_FALSE(SetMaterialEmission(HashOf(kMiddleInstance), nullptr, ColorRGBAf(1, 1, 1, 1)));
}
