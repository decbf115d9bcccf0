/*
 * Follows a named pasteboard from a failed lookup through creation and sharing to removal.
 */
#include "platform/foundation/Pasteboard.h"

#include <gtest/gtest.h>

namespace
{
using foundation::Pasteboard;

TEST(Pasteboard, ANamedPasteboardIsFoundWithoutCreatingOnlyOnceMade)
{
    EXPECT_EQ(Pasteboard::WithName("fb_app_attribution", false), nullptr);
    const auto made = Pasteboard::WithName("fb_app_attribution", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetString(), std::nullopt);
    made->SetString("attribution-id");
    const auto found = Pasteboard::WithName("fb_app_attribution", false);
    // Both lookups yield the same object, so text set through one is seen through the other.
    ASSERT_EQ(found, made);
    EXPECT_EQ(found->GetString(), "attribution-id");
    EXPECT_NE(Pasteboard::General(), made);
    // Removal ends the lookup by name even though this test still holds the pasteboard.
    Pasteboard::Remove("fb_app_attribution");
    EXPECT_EQ(Pasteboard::WithName("fb_app_attribution", false), nullptr);
}
} // namespace
