#pragma once
// Stands in for the platform's own ad kit's banner view: a view of one of two
// ad types with the fixed size each fits into, and a delegate that hears of
// loads, failures and the user's actions. No ad network is reached: the
// control "platformads" (PlatformAdsControl.h) plays the network and the
// user, and every delegate call reaches the main queue a turn after the
// control asked for it, as the kit's callbacks would. Main thread only.

#include "platform/foundation/ViewTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platformads
{
// The kit's ad types: the standard banner and the medium rectangle.
inline constexpr int kAdTypeBanner = 0;
inline constexpr int kAdTypeMediumRectangle = 1;

// What a standard banner and a rectangle fill, whatever room they are offered.
inline constexpr float kBannerWidth = 320.0f;
inline constexpr float kBannerHeight = 50.0f;
inline constexpr float kRectangleWidth = 300.0f;
inline constexpr float kRectangleHeight = 250.0f;

struct AdError
{
    std::string localizedDescription;
};

class AdBannerView;

// Held weakly by the view: the delegate clears itself before it goes.
class AdBannerViewDelegate
{
public:
    // The user touched a loaded banner; answering false keeps the action from
    // starting. `willLeaveApplication`: the action opens another application.
    virtual bool BannerViewActionShouldBegin(AdBannerView& banner, bool willLeaveApplication) = 0;
    virtual void BannerViewActionDidFinish(AdBannerView& banner) = 0;
    virtual void BannerViewDidLoadAd(AdBannerView& banner) = 0;
    virtual void BannerViewDidFailToReceiveAd(AdBannerView& banner, const AdError& error) = 0;

protected:
    ~AdBannerViewDelegate() = default;
};

struct Size
{
    float width = 0, height = 0;
    bool operator==(const Size& other) const = default;
};

class AdBannerView : public foundation::View
{
public:
    // An ad type the kit does not know is made a standard banner.
    explicit AdBannerView(int adType);
    ~AdBannerView() override;

    int GetAdType() const { return m_AdType; }
    // The ad type's fixed size.
    Size SizeThatFits(Size offered) const;

    void SetDelegate(AdBannerViewDelegate* delegate) { m_Delegate = delegate; }
    AdBannerViewDelegate* GetDelegate() const { return m_Delegate; }

    bool IsBannerLoaded() const { return m_Loaded; }

    // What the control drives, each answered a turn later; false (and no
    // call) when the banner is in no state for it: a touch needs a loaded
    // banner and no action going, a finish an action going.
    bool ReceiveAd();
    bool FailToReceiveAd(const std::string& description);
    bool Touch(bool willLeaveApplication);
    bool FinishAction();

    // The newest banner still alive, or null.
    static AdBannerView* Newest();

private:
    // Runs `call` a turn later, while this banner still lives.
    void Later(std::function<void(AdBannerView&)> call);

    int m_AdType;
    uint64_t m_Serial;
    AdBannerViewDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    // Set from a touch until its action is refused or its finish answered,
    // so a second touch in between is refused.
    bool m_ActionRequested = false;
    bool m_ActionInProgress = false;
};
} // namespace platformads
