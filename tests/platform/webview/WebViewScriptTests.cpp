#include "platform/foundation/DeviceProfile.h"
#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

namespace
{
TEST(WebViewScript, TheUserAgentComesFromTheDeviceProfileAndOtherScriptsRunInThePage)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile profile = saved;
    profile.userAgent = "Agent/2.0 (Loopback)";
    foundation::SetDeviceProfile(profile);
    auto view = std::make_shared<webview::WebView>();
    EXPECT_EQ(view->EvaluateScript("navigator.userAgent"), "Agent/2.0 (Loopback)");
    EXPECT_EQ(view->EvaluateScript("navigator.userAgent;"), "Agent/2.0 (Loopback)");
    EXPECT_EQ(view->EvaluateScript("1 + 1"), "2");
    foundation::SetDeviceProfile(saved);
}
} // namespace
