/*
 * Puts a launch splash and an activity indicator on screen and takes them down again, keeping one
 * of each in file-level pointers. ShowSplashScreen makes the controller, whose Create works out
 * the flags from the bundle info and device profile, builds the splash view and asks it to pick
 * its content. Rotation callbacks then either pick the content again, on devices where the splash
 * rotates, or reapply a fixed orientation transform. InitShellPlatformFlags has to run first,
 * because both the flags and the image choice read the OS version from it.
 */
#include "Classes/UI/SplashScreen.h"

#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace
{
std::shared_ptr<SplashScreen> g_Splash;
std::shared_ptr<SplashScreenController> g_SplashController;
std::shared_ptr<ActivityIndicator> g_Indicator;
// Rebuilt by each Create and left as it is by HideSplashScreen. The splash view and its controller
// both read it, so GetFlags still reports the last splash after that one is gone.
SplashFlags g_Flags;

// A directory of that name counts as missing, since only a regular file passes.
bool BundleFileExists(const std::string& name)
{
    struct stat status;
    return stat((foundation::GetMainBundlePath() + "/" + name).c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

// Either side may match, so the test holds however the screen is turned: 320x568 and 568x320 both
// count as 568.
bool ScreenIs(const LaunchImageQuery& query, float size)
{
    return query.screenWidth == size || query.screenHeight == size;
}

LaunchImageQuery CurrentQuery(const std::string& orientationSuffix)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    LaunchImageQuery query;
    // Every idiom other than Phone is treated as a tablet, here and in the other idiom tests
    // below.
    query.tablet = profile.idiom != foundation::DeviceIdiom::Phone;
    query.screenWidth = static_cast<float>(profile.screenWidth);
    query.screenHeight = static_cast<float>(profile.screenHeight);
    query.screenScale = profile.screenScale;
    query.osAtLeast70 = GetShellPlatformFlags().osAtLeast70;
    query.orientationSuffix = orientationSuffix;
    return query;
}

// The wanted orientation gives way when only the other kind is supported: orientation 1 in a
// landscape-only build yields "-Landscape". If neither kind is supported, the wanted one is used.
// A splash that does not rotate gets no suffix, so its image name does not depend on orientation.
std::string OrientationSuffix(int orientation)
{
    if (!g_Flags.rotatingSplash)
        return std::string();
    const bool portraitSupported = g_Flags.portrait || g_Flags.portraitUpsideDown;
    const bool landscapeSupported = g_Flags.landscapeRight || g_Flags.landscapeLeft;
    const bool wantsLandscape = orientation == 3 || orientation == 4;
    if (wantsLandscape)
        return landscapeSupported || !portraitSupported ? "-Landscape" : "-Portrait";
    return portraitSupported || !landscapeSupported ? "-Portrait" : "-Landscape";
}
} // namespace

std::string LaunchImageAssetName(const LaunchImageQuery& query)
{
    if (query.tablet)
        return "LaunchImage~iPad";
    if (ScreenIs(query, 568))
        return "LaunchImage~568h";
    if (ScreenIs(query, 667))
        return "LaunchImage~667h";
    if (ScreenIs(query, 736))
        return "LaunchImage~736h";
    return "LaunchImage";
}

// The parts are joined in a fixed order. A 414x736 phone at scale 3 with "-Portrait" gives
// "LaunchImage-800-Portrait-736h@3x", and a tablet at scale 2 from 7.0 on with "-Landscape" gives
// "LaunchImage-700-Landscape@2x~ipad".
std::string LaunchImageFileName(const LaunchImageQuery& query)
{
    std::string version = query.osAtLeast70 ? "-700" : "";
    if (query.tablet)
    {
        const float scale = std::min(query.screenScale, 2.0f);
        return "LaunchImage" + version + query.orientationSuffix + (scale > 1 ? "@2x" : "") + "~ipad";
    }
    const float scale = std::min(query.screenScale, 3.0f);
    std::string scaleSuffix = scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
    std::string heightSuffix;
    if (ScreenIs(query, 568))
    {
        heightSuffix = "-568h";
    }
    else if (ScreenIs(query, 667))
    {
        heightSuffix = "-667h";
        // The 667 and 736 sizes replace the version part whatever osAtLeast70 says, while 568
        // keeps "-700" or nothing.
        version = "-800";
        // A 667 screen never asks for "@3x": a scale of 3 is brought down to the "@2x" image.
        if (query.screenScale > 2)
            scaleSuffix = "@2x";
    }
    else if (ScreenIs(query, 736))
    {
        heightSuffix = "-736h";
        version = "-800";
    }
    return "LaunchImage" + version + query.orientationSuffix + heightSuffix + scaleSuffix;
}

SplashScreen* SplashScreen::Instance()
{
    return g_Splash.get();
}

std::shared_ptr<SplashScreen> SplashScreen::Shared()
{
    return g_Splash;
}

// Picks the content for an orientation and can be called repeatedly: the child view is created on
// the first call and reused afterwards. Create must have filled the flags before this runs.
void SplashScreen::UpdateOrientation(int orientation)
{
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const bool tablet = profile.idiom != foundation::DeviceIdiom::Phone;
    const std::string storyboard = tablet ? "LaunchScreen-iPad" : "LaunchScreen-iPhone";
    // The flag only says that the storyboard name matched; the nib must also be in the bundle,
    // otherwise the launch images are tried. The storyboard view does not vary with orientation,
    // so a later call changes nothing.
    if (g_Flags.storyboardSplash && BundleFileExists(storyboard + ".nib"))
    {
        if (!m_XibView)
        {
            m_XibView = std::make_shared<foundation::View>(GetBounds());
            m_XibView->name = storyboard;
            AddSubview(m_XibView);
        }
        return;
    }
    const LaunchImageQuery query = CurrentQuery(OrientationSuffix(orientation));
    std::string image;
    // The asset name carries neither orientation nor scale, so when that file exists the same
    // image serves every orientation. The detailed file name is tried only if it is absent or the
    // OS is older than 7.0.
    if (query.osAtLeast70 && BundleFileExists(LaunchImageAssetName(query) + ".png"))
        image = LaunchImageAssetName(query) + ".png";
    else if (BundleFileExists(LaunchImageFileName(query) + ".png"))
        image = LaunchImageFileName(query) + ".png";
    // With no matching file the path is empty, but the image view is still created and given that
    // empty name.
    m_ImagePath = image.empty() ? std::string() : foundation::GetMainBundlePath() + "/" + image;
    if (!m_ImageView)
    {
        m_ImageView = std::make_shared<foundation::View>(GetBounds());
        AddSubview(m_ImageView);
    }
    m_ImageView->name = m_ImagePath;
}

void SplashScreen::LayoutSubviews()
{
    if (m_XibView)
        m_XibView->SetFrame(GetBounds());
    else if (m_ImageView)
        m_ImageView->SetFrame(GetBounds());
}

// Detaches the child views before dropping the references held here. The image path is kept.
void SplashScreen::FreeSubviews()
{
    if (m_ImageView)
        m_ImageView->RemoveFromSuperview();
    if (m_XibView)
        m_XibView->RemoveFromSuperview();
    m_ImageView.reset();
    m_XibView.reset();
}

SplashScreenController* SplashScreenController::Instance()
{
    return g_SplashController.get();
}

const SplashFlags& SplashScreenController::GetFlags() const
{
    return g_Flags;
}

void SplashScreenController::Create(const std::shared_ptr<foundation::Window>& window)
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    const std::vector<std::string> supported =
        foundation::GetInfoStringArray(info, "UISupportedInterfaceOrientations");
    auto has = [&supported](const char* name)
    { return std::find(supported.begin(), supported.end(), name) != supported.end(); };
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const bool tablet = profile.idiom != foundation::DeviceIdiom::Phone;
    // Starting from defaults keeps flags narrowed for an earlier splash from leaking into this
    // one.
    g_Flags = SplashFlags();
    g_Flags.portrait = has("UIInterfaceOrientationPortrait");
    g_Flags.portraitUpsideDown = has("UIInterfaceOrientationPortraitUpsideDown");
    g_Flags.landscapeRight = has("UIInterfaceOrientationLandscapeRight");
    g_Flags.landscapeLeft = has("UIInterfaceOrientationLandscapeLeft");
    // Tablets and screens with a 736 side rotate their splash; other devices keep one fixed
    // orientation.
    g_Flags.rotatingSplash = tablet || profile.screenWidth == 736 || profile.screenHeight == 736;
    const char* storyboardName = ShowSplashInfo();
    // The null test must come before the string is built from the name. The name must also match
    // the device's idiom, so a phone storyboard on a tablet falls back to images.
    g_Flags.storyboardSplash =
        GetShellPlatformFlags().osAtLeast80 && storyboardName != nullptr &&
        std::string(storyboardName) == (tablet ? "LaunchScreen-iPad" : "LaunchScreen-iPhone");
    // Has to follow storyboardSplash and come before the narrowing below, as it is derived from
    // the bundle's own orientation list.
    g_Flags.landscapeStoryboardSplash =
        g_Flags.storyboardSplash && !g_Flags.portrait && !g_Flags.portraitUpsideDown;

    g_Splash = std::make_shared<SplashScreen>(foundation::Rect{0, 0, static_cast<float>(profile.screenWidth),
                                                               static_cast<float>(profile.screenHeight)});
    g_Splash->contentScaleFactor = profile.screenScale;
    g_Splash->name = "SplashScreen";
    if (g_Flags.rotatingSplash)
    {
        g_Splash->autoresizingMask = 18;
    }
    else
    {
        // A fixed splash keeps one family of orientations, and portrait wins. A phone listing all
        // four ends with a mask of 2 | 4 = 6. A landscape-only one ends with 8 if it has a
        // storyboard, or 8 | 16 = 24 without one.
        if (g_Flags.portrait || g_Flags.portraitUpsideDown)
            g_Flags.landscapeRight = g_Flags.landscapeLeft = false;
        if (g_Flags.landscapeRight && g_Flags.storyboardSplash)
            g_Flags.landscapeLeft = false;
    }
    view = g_Splash;
    wantsFullScreenLayout = true;
    window->AddSubview(g_Splash);
    // Reads the global rather than this object, so ShowSplashScreen must have stored the
    // controller there before calling Create.
    window->SetRootViewController(g_SplashController);
    window->BringSubviewToFront(g_Splash.get());

    int orientation = ControllerInterfaceOrientation(*this);
    g_Splash->UpdateOrientation(orientation);
    // The content is chosen for the current orientation first; a fixed splash is then turned to 3
    // for a landscape storyboard or 1 for everything else.
    if (!g_Flags.rotatingSplash)
    {
        orientation = g_Flags.landscapeStoryboardSplash ? 3 : 1;
        ApplyOrientationTransform(*this, *g_Splash, orientation);
    }
}

// Each bit is 1 shifted by the orientation's number, so portrait (1) gives 2 and landscape left
// (4) gives 16. The result reflects the narrowing done in Create.
int SplashScreenController::SupportedInterfaceOrientations()
{
    return (g_Flags.portrait ? 2 : 0) | (g_Flags.portraitUpsideDown ? 4 : 0) |
           (g_Flags.landscapeRight ? 8 : 0) | (g_Flags.landscapeLeft ? 16 : 0);
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double)
{
    if (g_Flags.rotatingSplash && g_Splash)
        g_Splash->UpdateOrientation(ClampInterfaceOrientation(orientation));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int)
{
    if (!g_Flags.rotatingSplash && g_Splash)
        ApplyOrientationTransform(*this, *g_Splash, g_Flags.landscapeStoryboardSplash ? 3 : 1);
}

void SplashScreenController::ViewWillTransitionToSize(float, float,
                                                      foundation::TransitionCoordinator* coordinator)
{
    // Without a coordinator an all-zero transform stands in for the target, and the completion
    // below runs at once instead of after the animation.
    const foundation::AffineTransform transform = coordinator != nullptr
                                                      ? coordinator->GetTargetTransform()
                                                      : foundation::AffineTransform{0, 0, 0, 0, 0, 0};
    const int next = OrientationAfterTransform(ControllerInterfaceOrientation(*this), transform);
    if (g_Flags.rotatingSplash && g_Splash)
        g_Splash->UpdateOrientation(next);
    auto completion = [this]
    {
        // The splash is tested again here because HideSplashScreen may have run between the start
        // of the transition and its completion.
        if (!g_Flags.rotatingSplash && g_Splash)
            ApplyOrientationTransform(*this, *g_Splash, g_Flags.landscapeStoryboardSplash ? 3 : 1);
    };
    if (coordinator != nullptr)
        coordinator->AnimateAlongside(nullptr, completion);
    else
        completion();
}

void ActivityIndicator::Show(const std::shared_ptr<foundation::View>& parent)
{
    m_Parent = parent;
    // Adding a subview takes a shared pointer, which comes from the global, so the indicator must
    // be stored there before Show is called on it.
    parent->AddSubview(g_Indicator);
    m_Animating = true;
}

void ActivityIndicator::LayoutSubviews()
{
    const foundation::Rect bounds = m_Parent ? m_Parent->GetBounds() : foundation::Rect{};
    const foundation::Rect frame = GetFrame();
    // Centres the indicator and keeps its size: a 20x20 frame in a 320x480 parent moves to (150,
    // 230).
    SetFrame({bounds.width / 2 - frame.width / 2, bounds.height / 2 - frame.height / 2, frame.width,
              frame.height});
}

void ShowSplashScreen(const std::shared_ptr<foundation::Window>& window)
{
    g_SplashController = std::make_shared<SplashScreenController>();
    g_SplashController->Create(window);
}

void HideSplashScreen()
{
    // The views leave the hierarchy before the pointers are released. With no splash up, only
    // empty pointers are reset.
    if (g_Splash)
    {
        g_Splash->RemoveFromSuperview();
        g_Splash->FreeSubviews();
    }
    g_Splash.reset();
    g_SplashController.reset();
}

void ShowActivityIndicator(const std::shared_ptr<foundation::View>& view, int style)
{
    // A null view is refused as well, and a second request leaves the existing indicator with its
    // style and parent.
    if (g_Indicator || style < 0 || !view)
        return;
    g_Indicator = std::make_shared<ActivityIndicator>(style);
    g_Indicator->contentScaleFactor = foundation::GetDeviceProfile().screenScale;
    g_Indicator->Show(view);
}

void HideActivityIndicator()
{
    if (!g_Indicator)
        return;
    g_Indicator->StopAnimating();
    g_Indicator->RemoveFromSuperview();
    g_Indicator.reset();
}

ActivityIndicator* GetActivityIndicator()
{
    return g_Indicator.get();
}
