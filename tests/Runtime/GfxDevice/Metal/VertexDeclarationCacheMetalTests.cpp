/*
 * Checks that equal vertex layouts share one cached declaration, and that this declaration keeps
 * its own copy of the layout when the caller's record changes later.
 */
#include "Runtime/GfxDevice/Metal/VertexDeclarationCacheMetal.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
VertexChannelLayout PositionAndUv()
{
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    layout.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
    return layout;
}

TEST(VertexDeclarationCacheMetalTest, ALayoutGetsOneDeclarationHoldingItsOwnCopy)
{
    VertexDeclarationCacheMetal cache;
    VertexChannelLayout layout = PositionAndUv();
    VertexDeclaration* first = cache.GetVertexDecl(layout);
    ASSERT_NE(first, nullptr);
    // A freshly built layout with equal contents finds the same declaration, so the lookup goes by
    // value and not by the record's address.
    EXPECT_EQ(cache.GetVertexDecl(PositionAndUv()), first);

    layout.channels[kShaderChannelTexCoord0].offset = 16; // the caller's record changes after
    const auto* declaration = dynamic_cast<VertexDeclarationMetal*>(first);
    ASSERT_NE(declaration, nullptr);
    const VertexChannelLayout expected = PositionAndUv();
    // The copy still holds offset 12 while the caller's record now says 16.
    EXPECT_EQ(std::memcmp(&declaration->layout, &expected, sizeof expected), 0);

    EXPECT_NE(cache.GetVertexDecl(layout), first) << "another offset is another layout";
    EXPECT_EQ(cache.Size(), 2u);
}
} // namespace
