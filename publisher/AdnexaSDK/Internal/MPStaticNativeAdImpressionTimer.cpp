#include "publisher/AdnexaSDK/Internal/MPStaticNativeAdImpressionTimer.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <cmath>

namespace adnexa
{
namespace
{
// Stretches are measured in whole nanoseconds: a stretch of exact quarter
// seconds must count as the full second it is, whatever rounding the clock's
// doubles carry.
long long Nanoseconds(double seconds)
{
    return std::llround(seconds * 1e9);
}
} // namespace

std::shared_ptr<MPStaticNativeAdImpressionTimer>
MPStaticNativeAdImpressionTimer::initWithRequiredSecondsForImpressionRequiredViewVisibilityPercentage(
    double seconds, float percentage)
{
    std::shared_ptr<MPStaticNativeAdImpressionTimer> timer(
        new MPStaticNativeAdImpressionTimer(seconds, percentage));
    timer->m_ViewVisibilityTimer =
        MPTimer::timerWithTimeInterval(kTickInterval, timer, &MPStaticNativeAdImpressionTimer::tick, true);
    return timer;
}

MPStaticNativeAdImpressionTimer::MPStaticNativeAdImpressionTimer(double seconds, float percentage)
    : m_RequiredViewVisibilityPercentage(percentage), m_RequiredSecondsForImpression(seconds)
{
}

MPStaticNativeAdImpressionTimer::~MPStaticNativeAdImpressionTimer()
{
    if (m_ViewVisibilityTimer)
        m_ViewVisibilityTimer->invalidate();
    delegate.reset();
}

void MPStaticNativeAdImpressionTimer::startTrackingView(const std::shared_ptr<foundation::View>& view)
{
    m_AdView = view;
    if (m_ViewVisibilityTimer && !m_ViewVisibilityTimer->isScheduled())
        m_ViewVisibilityTimer->scheduleNow();
}

bool MPStaticNativeAdImpressionTimer::viewIsVisibleEnough() const
{
    return m_AdView && MPIsViewOnScreen(*m_AdView) &&
           MPViewShowsAtLeastFraction(*m_AdView, m_RequiredViewVisibilityPercentage) &&
           foundation::Application::Shared().GetState() == foundation::ApplicationState::Active;
}

void MPStaticNativeAdImpressionTimer::tick()
{
    // Once the impression is told the timer is gone, and so is the count.
    if (!m_ViewVisibilityTimer)
        return;
    if (!viewIsVisibleEnough())
    {
        m_FirstVisibilityTimestamp = -1.0;
        return;
    }
    const double now = foundation::GetClockTime();
    if (m_FirstVisibilityTimestamp == -1.0)
    {
        m_FirstVisibilityTimestamp = now;
        return;
    }
    if (Nanoseconds(now - m_FirstVisibilityTimestamp) >= Nanoseconds(m_RequiredSecondsForImpression))
        finish();
}

void MPStaticNativeAdImpressionTimer::finish()
{
    m_FirstVisibilityTimestamp = -1.0;
    if (m_ViewVisibilityTimer)
        m_ViewVisibilityTimer->invalidate();
    m_ViewVisibilityTimer.reset();
    // The delegate may release this timer: nothing of it is touched after.
    if (const std::shared_ptr<MPStaticNativeAdImpressionTimerDelegate> told = delegate.lock())
        told->trackImpression();
}
} // namespace adnexa
