#pragma once
// Decides when a static native ad counts as seen: its view must stay on
// screen, showing at least a given share of its area, with the application
// active, for a given number of seconds. It looks every quarter second; a
// look that finds the view off screen starts the count again. The delegate
// is told once, then the timer stops for good. Main thread only.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>

namespace adnexa
{
class MPStaticNativeAdImpressionTimerDelegate
{
public:
    virtual ~MPStaticNativeAdImpressionTimerDelegate() = default;
    virtual void trackImpression() = 0;
};

class MPStaticNativeAdImpressionTimer : public std::enable_shared_from_this<MPStaticNativeAdImpressionTimer>
{
public:
    static constexpr double kTickInterval = 0.25;

    // `percentage` is the share of the view's area that must be on screen
    // (0.5 is half). The timer waits, unscheduled, for a view to watch.
    static std::shared_ptr<MPStaticNativeAdImpressionTimer>
    initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(double seconds, float percentage);
    ~MPStaticNativeAdImpressionTimer();
    MPStaticNativeAdImpressionTimer(const MPStaticNativeAdImpressionTimer&) = delete;
    MPStaticNativeAdImpressionTimer& operator=(const MPStaticNativeAdImpressionTimer&) = delete;

    // Watches `view` from now on; the first call starts the looks. After the
    // impression it only replaces the watched view.
    void startTrackingView(const std::shared_ptr<foundation::View>& view);
    // One look at the watched view (the timer's action).
    void tick();

    double requiredSecondsForImpression() const { return m_RequiredSecondsForImpression; }

    std::weak_ptr<MPStaticNativeAdImpressionTimerDelegate> delegate;

private:
    MPStaticNativeAdImpressionTimer(double seconds, float percentage);
    bool viewIsVisibleEnough() const;
    void finish();

    std::shared_ptr<foundation::View> m_AdView;
    std::shared_ptr<MPTimer> m_ViewVisibilityTimer;
    float m_RequiredViewVisibilityPercentage;
    // Start of the current visible stretch on the clock service; -1 when the
    // view is not being seen.
    double m_FirstVisibilityTimestamp = -1.0;
    double m_RequiredSecondsForImpression;
};
} // namespace adnexa
