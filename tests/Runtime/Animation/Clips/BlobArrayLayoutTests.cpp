/*
 * Copies a struct that mixes plain fields with offset arrays into a blob and checks that each
 * field and array comes back with its own contents.
 */
#include "Runtime/Animation/Clips/BlobArrays.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Offset arrays where memory puts them after a padding gap, and where it
// does not.
struct GappedArrays
{
    uint32_t first = 0;
    OffsetArray<uint32_t> afterGap;
    // Two 4-byte fields in a row fill eight bytes, so an array with 8-byte alignment can follow
    // them without padding, while the single field before afterGap would leave four bytes to pad.
    uint32_t middle = 0;
    uint32_t beforeNoGap = 0;
    OffsetArray<float> noGap;

    static const char* GetTypeString() { return "GappedArrays"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(first);
        TransferOffsetArray(afterGap, "afterGap", transfer);
        TRANSFER(middle);
        TRANSFER(beforeNoGap);
        TransferOffsetArray(noGap, "noGap", transfer);
    }
};

TEST(BlobArrayLayout, ArraysKeepTheirInMemoryPlaceInABlob)
{
    std::vector<uint32_t> ids{7, 8, 9};
    std::vector<float> values{0.5f, 1.5f};
    GappedArrays source;
    source.first = 11;
    source.middle = 12;
    source.beforeNoGap = 13;
    animator_constants::PointAt(source.afterGap, ids);
    animator_constants::PointAt(source.noGap, values);

    animator_constants::Blob<GappedArrays> blob(source);
    const GappedArrays& copy = blob.Get();
    // The plain fields hold 11, 12 and 13, so a field read from a neighbour's slot shows up as a
    // wrong number.
    EXPECT_EQ(copy.first, 11u);
    ASSERT_EQ(copy.afterGap.size(), 3u);
    EXPECT_EQ(copy.afterGap.data()[2], 9u);
    EXPECT_EQ(copy.middle, 12u);
    EXPECT_EQ(copy.beforeNoGap, 13u);
    ASSERT_EQ(copy.noGap.size(), 2u);
    EXPECT_EQ(copy.noGap.data()[1], 1.5f);
}
} // namespace
