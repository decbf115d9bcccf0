#pragma once
// The platform's banner ad laid out in a parent view by a layout code: -1
// puts its centre at the user's point; otherwise bits 0-1 place it
// vertically and bits 2-3 horizontally, each 0 top/left, 1 bottom/right,
// 2 centre, 3 the user's coordinate. A standard banner reads only bit 0 and
// is always centred across. A banner not showing sits centred at H + h, out
// of sight below the parent. It hides across a rotation, pauses the player
// while the user's action stays in the application, and reports loads,
// failures and the action's end to the engine, which scripts hear of on the
// next frame.
//
// Nothing in the game makes one; a build whose scripts use the platform ads
// hands the object to them, and their release reaches ReleaseBannerObject.
// Main thread only.

#include "platform/foundation/Touch.h"
#include "platform/sdk/platformads/AdBannerView.h"

#include <memory>

class OrvexADBanner final : public platformads::AdBannerViewDelegate
{
public:
    OrvexADBanner(const std::shared_ptr<foundation::View>& parent, int layout,
                  int adType = platformads::kAdTypeBanner);
    ~OrvexADBanner();
    OrvexADBanner(const OrvexADBanner&) = delete;
    OrvexADBanner& operator=(const OrvexADBanner&) = delete;

    const std::shared_ptr<platformads::AdBannerView>& view() const { return m_View; }
    bool adVisible() const { return m_ShowingBanner; }
    // The centre the layout gave the view, in the parent's coordinates.
    foundation::Point center() const;

    void layoutBanner(int layout);
    void positionForUserLayout(foundation::Point center);
    void showBanner(bool show);

    bool BannerViewActionShouldBegin(platformads::AdBannerView& banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(platformads::AdBannerView& banner) override;
    void BannerViewDidLoadAd(platformads::AdBannerView& banner) override;
    void BannerViewDidFailToReceiveAd(platformads::AdBannerView& banner,
                                      const platformads::AdError& error) override;

private:
    void layoutBannerImpl();
    float layoutXImpl(const foundation::View& parent) const;
    float layoutYImpl(const foundation::View& parent) const;
    void interfaceWillChangeOrientation();
    void interfaceDidChangeOrientation();

    std::shared_ptr<platformads::AdBannerView> m_View;
    int m_BannerLayout = 0;
    foundation::Point m_UserLayoutCenter;
    bool m_ShowingBanner = false;
};

// Lets a banner made with `new` go (null: nothing).
void ReleaseBannerObject(void* banner);
