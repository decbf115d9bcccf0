#pragma once
// The launch splash shown between launch and the first frame: the launch
// storyboard's view when the build has one, else the launch image chosen by
// idiom, screen height, OS version, orientation and scale; and the activity
// indicator shown on it.

#include "Classes/UI/OrvexViewControllers.h"

#include <memory>
#include <string>

namespace foundation
{
class Window;
}

struct LaunchImageQuery
{
    bool tablet = false;
    float screenWidth = 0, screenHeight = 0, screenScale = 1;
    bool osAtLeast70 = true;
    // "-Portrait", "-Landscape" or empty.
    std::string orientationSuffix;
};
// The asset-catalog name tried first from 7.0 on, and the file name (without
// ".png") used otherwise.
std::string LaunchImageAssetName(const LaunchImageQuery& query);
std::string LaunchImageFileName(const LaunchImageQuery& query);

struct SplashFlags
{
    bool portrait = false, portraitUpsideDown = false, landscapeRight = false, landscapeLeft = false;
    bool rotatingSplash = false;
    bool storyboardSplash = false;
    bool landscapeStoryboardSplash = false;
};

class SplashScreen : public foundation::View
{
public:
    using foundation::View::View;
    static SplashScreen* Instance();
    static std::shared_ptr<SplashScreen> Shared();

    void UpdateOrientation(int orientation);
    void LayoutSubviews() override;
    void FreeSubviews();

    // The image shown: a bundle path, empty when there is none.
    const std::string& GetImagePath() const { return m_ImagePath; }
    const std::shared_ptr<foundation::View>& GetImageView() const { return m_ImageView; }
    const std::shared_ptr<foundation::View>& GetXibView() const { return m_XibView; }

private:
    std::shared_ptr<foundation::View> m_ImageView;
    std::shared_ptr<foundation::View> m_XibView;
    std::string m_ImagePath;
};

class SplashScreenController : public OrvexViewControllerBase
{
public:
    static SplashScreenController* Instance();

    void Create(const std::shared_ptr<foundation::Window>& window);
    bool ShouldAutorotate() override { return true; }
    int SupportedInterfaceOrientations() override;
    const SplashFlags& GetFlags() const;

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int orientation) override;
    void ViewWillTransitionToSize(float width, float height,
                                  foundation::TransitionCoordinator* coordinator) override;
};

class ActivityIndicator : public foundation::View
{
public:
    explicit ActivityIndicator(int style) : m_Style(style) {}
    void Show(const std::shared_ptr<foundation::View>& parent);
    void LayoutSubviews() override;
    int GetStyle() const { return m_Style; }
    bool IsAnimating() const { return m_Animating; }
    void StopAnimating() { m_Animating = false; }

private:
    int m_Style;
    bool m_Animating = false;
    std::shared_ptr<foundation::View> m_Parent;
};

void ShowSplashScreen(const std::shared_ptr<foundation::Window>& window);
void HideSplashScreen();
// Nothing when an indicator exists already or the style is negative.
void ShowActivityIndicator(const std::shared_ptr<foundation::View>& view, int style);
void HideActivityIndicator();
ActivityIndicator* GetActivityIndicator();
