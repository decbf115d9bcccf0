/*
 * Checks how property names become integer ids and how ids turn back into names. Built-in names
 * carry a tag in the top two bits of the id, while ordinary names are numbered from zero as they
 * are first used. The ordinary names live in one table shared by the whole process, so a test that
 * relies on exact numbers has to clear it first.
 */
#include "Runtime/Serialize/BuiltinPropertyNames.h"
#include "Runtime/Serialize/FastPropertyName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(FastPropertyNames, BuiltinNamesCarryTheirTagAndIndex)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        // Differs from name where several spellings share one id: orvex_World2Shadow0 and
        // orvex_World2Shadow both read back as _World2Shadow.
        const char* canonical;
    };
    // The top two bits are the tag and the rest is the index: 0x40000026 is tag 1 with index 38,
    // and 0xC0000017 is tag 3 with index 23.
    const Case cases[] = {
        {"_ProjectionParams", 0x40000026u, "_ProjectionParams"},
        {"orvex_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"orvex_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"orvex_World2Shadow3", 0x80000008u, "_World2Shadow3"},
        {"white", 0xC0000000u, "white"},
        {"_PlanarReflectionTex2", 0xC0000017u, "_PlanarReflectionTex2"},
        {"orvex_LODFade", 0x4000003Cu, "orvex_LODFade"},
        {"glstate_light2_spotDirection", 0x40000012u, "orvex_SpotDirection2"},
        {"orvex_BillboardCameraParams", 0x40000075u, "orvex_BillboardCameraParams"},
        {"orvex_CameraInvProjection", 0x80000010u, "orvex_CameraInvProjection"},
    };
    for (const Case& c : cases)
    {
        const FastPropertyName name(c.name);
        // The stored index is signed, so ids with the top bit set are negative until cast.
        EXPECT_EQ(static_cast<uint32_t>(name.index), c.id) << c.name;
        EXPECT_STREQ(name.GetName(), c.canonical);
    }
    // The legacy matrices are bound by programs only and never tagged.
    EXPECT_FALSE(FastPropertyName("glstate_matrix_mvp").IsBuiltin());
    int index = -1;
    EXPECT_TRUE(LookupLegacyBuiltinMatrix("_World2Object", index));
    EXPECT_EQ(index, 3);
}

TEST(FastPropertyNames, UnsetAndUnknownIdsReadNoninit)
{
    // After the unset -1 and an untagged number that no name has reached, the last three each lie
    // one past the highest index used above for their tag, such as 118 after 0x75, which is 117.
    const int32_t ids[] = {-1, 0x3FFFFFFF, static_cast<int32_t>(0x40000000u | 118),
                           static_cast<int32_t>(0x80000011u), static_cast<int32_t>(0xC0000018u)};
    for (int32_t id : ids)
    {
        FastPropertyName name;
        name.index = id;
        EXPECT_STREQ(name.GetName(), "<noninit>") << std::hex << id;
    }
}

TEST(FastPropertyNames, OrdinaryNamesCountFromZeroInOrderOfFirstUse)
{
    // Drops the names that earlier tests in the same process have interned; otherwise the first id
    // would not be 0.
    PropertyNamesStaticCleanup();
    const FastPropertyName first("_FirstOrdinary");
    const FastPropertyName second("_SecondOrdinary");
    const FastPropertyName again("_FirstOrdinary");
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(again.index, 0);
    EXPECT_STREQ(second.GetName(), "_SecondOrdinary");
}

TEST(FastPropertyNames, HashIsTheLow28BitsOfTheCrc)
{
    // The full CRC-32 of "abc" is 0x352441C2, and masking off the top four bits leaves 0x052441C2.
    EXPECT_EQ(ComputePropertyNameHash("abc"), 0x052441C2u);
    EXPECT_EQ(ComputePropertyNameHash(""), 0u);
    const FastPropertyName name("_HashedProperty");
    EXPECT_EQ(FindPropertyByHash(ComputePropertyNameHash("_HashedProperty")), name.index);
    EXPECT_EQ(FindPropertyByHash(ComputePropertyNameHash("_NeverInterned")), -1);
}

TEST(FastPropertyNames, ThreadsInterningTheSameNamesAgreeOnEveryId)
{
    constexpr int kThreads = 8;
    constexpr int kNames = 200;
    // Sized in full before the threads start, so each thread writes only to its own row and
    // nothing is reallocated meanwhile.
    std::vector<std::vector<int32_t>> ids(kThreads, std::vector<int32_t>(kNames));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [t, &ids]
            {
                // Starts lie 25 names apart, so thread 7 begins at name 175 and at n = 30 has
                // wrapped round to name 5.
                for (int n = 0; n < kNames; ++n)
                {
                    // Each thread walks the names from a different start.
                    const int which = (n + t * 25) % kNames;
                    ids[t][which] = FastPropertyName(("_Concurrent" + std::to_string(which)).c_str()).index;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int32_t> seen;
    for (int n = 0; n < kNames; ++n)
    {
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(ids[t][n], ids[0][n]) << n;
        seen.push_back(ids[0][n]);
    }
    std::sort(seen.begin(), seen.end());
    // Sorting has put equal ids side by side, so unique returns the end only if no two names share
    // an id.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}
} // namespace
