/*
 * Keeps a platform ad view placed inside a parent view and passes its events to the engine. Every
 * change of layout code, user point, visibility or orientation ends in one layout routine, which
 * works out a centre, fits the size and sets the frame. Whether the banner shows is a matter of
 * position, while the view's hidden flag covers rotations. The ad view calls back into this
 * object, so the destructor cuts those ties before the view itself goes.
 */
#include "Classes/UI/OrvexADBanner.h"

#include "Classes/UI/OrvexView.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Screen.h"

#include <cstdio>

namespace
{
// Flexible width and flexible top margin: the banner keeps to the bottom as
// its parent grows.
constexpr int kBannerAutoresizing = 18;

constexpr int kPlaceStart = 0;
constexpr int kPlaceEnd = 1;
constexpr int kPlaceCentre = 2;
} // namespace

OrvexADBanner::OrvexADBanner(const std::shared_ptr<foundation::View>& parent, int layout, int adType)
{
    ViewNotificationHandlers handlers;
    // The handlers hold a bare this, so the listener must be removed before the object dies.
    handlers.interfaceWillChangeOrientation = [this](const foundation::Notification&)
    { interfaceWillChangeOrientation(); };
    handlers.interfaceDidChangeOrientation = [this](const foundation::Notification&)
    { interfaceDidChangeOrientation(); };
    AddViewNotificationListener(this, handlers);

    m_View = std::make_shared<platformads::AdBannerView>(adType);
    if (const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen())
        m_View->contentScaleFactor = screen->GetScale();
    m_View->SetBounds(parent->GetBounds());
    m_View->autoresizingMask = kBannerAutoresizing;
    m_View->SetDelegate(this);

    m_BannerLayout = layout;
    m_ShowingBanner = false;

    // The layout needs a superview and does nothing without one, so the view is added first. As
    // m_ShowingBanner is still false, the banner starts below the parent until showBanner(true).
    parent->AddSubview(m_View);
    layoutBannerImpl();
    SetViewTouchProcessing(m_View.get(), 1);
}

OrvexADBanner::~OrvexADBanner()
{
    // From here on neither a rotation nor an ad event can reach the dying object, though the view
    // lives on in the queued block.
    RemoveViewNotificationListener(this);
    SetViewTouchProcessing(m_View.get(), -1);
    m_View->SetDelegate(nullptr);
    // The parent lets the view go on a later turn, not inside whatever
    // released the banner.
    foundation::RunLoop::Main().PerformOnMainQueue([view = m_View] { view->RemoveFromSuperview(); });
}

foundation::Point OrvexADBanner::center() const
{
    const foundation::Rect& frame = m_View->GetFrame();
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

void OrvexADBanner::layoutBanner(int layout)
{
    m_BannerLayout = layout;
    layoutBannerImpl();
}

void OrvexADBanner::positionForUserLayout(foundation::Point center)
{
    // The point is kept under any layout code, but moves the banner only where the code asks for
    // the user's coordinate.
    m_UserLayoutCenter = center;
    layoutBannerImpl();
}

void OrvexADBanner::showBanner(bool show)
{
    // Unhidden even when show is false: the layout then moves the view out of sight instead.
    m_View->hidden = false;
    m_ShowingBanner = show;
    layoutBannerImpl();
}

void OrvexADBanner::layoutBannerImpl()
{
    foundation::View* parent = m_View->GetSuperview();
    if (parent == nullptr)
        return;
    // The place comes from the view's size before it is fitted: the first
    // layout after creation places a view the parent's size.
    const float x = layoutXImpl(*parent);
    const float y = layoutYImpl(*parent);
    const foundation::Rect& parentBounds = parent->GetBounds();
    const platformads::Size size = m_View->SizeThatFits({parentBounds.width, parentBounds.height});
    const foundation::Rect oldBounds = m_View->GetBounds();
    m_View->SetFrame({x - size.width / 2, y - size.height / 2, size.width, size.height});
    // Restores the bounds origin the view had before, with the fitted size.
    m_View->SetBounds({oldBounds.x, oldBounds.y, size.width, size.height});
    parent->LayoutSubviews();
}

float OrvexADBanner::layoutXImpl(const foundation::View& parent) const
{
    const float W = parent.GetBounds().width;
    const float w = m_View->GetBounds().width;
    // Tested before the -1 code, so a standard banner stays centred across even when the user's
    // point is in use.
    if (m_View->GetAdType() != platformads::kAdTypeMediumRectangle)
        return W / 2;
    if (m_BannerLayout == -1)
        return m_UserLayoutCenter.x;
    // Code 9 is binary 1001: the upper pair gives 2, centred across, and the lower pair gives 1,
    // the bottom.
    switch ((m_BannerLayout >> 2) & 3)
    {
    case kPlaceStart:
        return w / 2;
    case kPlaceEnd:
        return W - w / 2;
    case kPlaceCentre:
        return W / 2;
    default:
        return m_UserLayoutCenter.x;
    }
}

float OrvexADBanner::layoutYImpl(const foundation::View& parent) const
{
    const float H = parent.GetBounds().height;
    const float h = m_View->GetBounds().height;
    // With H = 480 and h = 50 the centre lies at 530 and the top edge at 505, clear of the parent.
    if (!m_ShowingBanner)
        return H + h;
    // Needed for a standard banner: masking -1 with 1 would give 1 and put it at the bottom.
    if (m_BannerLayout == -1)
        return m_UserLayoutCenter.y;
    const int vertical =
        m_View->GetAdType() == platformads::kAdTypeMediumRectangle ? m_BannerLayout & 3 : m_BannerLayout & 1;
    switch (vertical)
    {
    case kPlaceStart:
        return h / 2;
    case kPlaceEnd:
        return H - h / 2;
    case kPlaceCentre:
        return H / 2;
    default:
        return m_UserLayoutCenter.y;
    }
}

void OrvexADBanner::interfaceWillChangeOrientation()
{
    m_View->hidden = true;
}

void OrvexADBanner::interfaceDidChangeOrientation()
{
    // A banner that is not showing stays hidden after the turn until showBanner is called, but is
    // still laid out for the new parent size.
    if (m_ShowingBanner)
        m_View->hidden = false;
    layoutBannerImpl();
}

bool OrvexADBanner::BannerViewActionShouldBegin(platformads::AdBannerView&, bool willLeaveApplication)
{
    // An action that leaves the application pauses it the usual way.
    if (!willLeaveApplication)
        SetPlayerPaused(true);
    return true;
}

void OrvexADBanner::BannerViewActionDidFinish(platformads::AdBannerView&)
{
    // The click is reported once the action is over and the player has been resumed, not when the
    // action begins.
    SetPlayerPaused(false);
    NotifyBannerWasClicked();
}

void OrvexADBanner::BannerViewDidLoadAd(platformads::AdBannerView&)
{
    NotifyBannerWasLoaded();
}

void OrvexADBanner::BannerViewDidFailToReceiveAd(platformads::AdBannerView&,
                                                 const platformads::AdError& error)
{
    std::printf("ADBannerView error: %s\n", error.localizedDescription.c_str());
    // Cleared before the layout, which reads it to move the banner away. A later load does not
    // bring it back; that takes showBanner(true).
    m_ShowingBanner = false;
    NotifyBannerFailedToLoad();
    layoutBannerImpl();
}

void ReleaseBannerObject(void* banner)
{
    // The pointer must have been an OrvexADBanner* when it became void*; one to the delegate base
    // must not be passed.
    delete static_cast<OrvexADBanner*>(banner);
}
