#include "publisher/bridges/ActivityIndicatorView.h"

namespace publisher
{
namespace
{
// The platform's indicator sizes, in points.
float SideFor(ActivityIndicatorStyle style)
{
    return style == ActivityIndicatorStyle::WhiteLarge ? 37.0f : 20.0f;
}
} // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : foundation::View(foundation::Rect{0, 0, SideFor(style), SideFor(style)}), m_Style(style)
{
    hidden = hidesWhenStopped;
}

void ActivityIndicatorView::SetCenter(float x, float y)
{
    foundation::Rect frame = GetFrame();
    frame.x = x - frame.width / 2.0f;
    frame.y = y - frame.height / 2.0f;
    SetFrame(frame);
}

void ActivityIndicatorView::StartAnimating()
{
    m_Animating = true;
    hidden = false;
}

void ActivityIndicatorView::StopAnimating()
{
    m_Animating = false;
    if (hidesWhenStopped)
        hidden = true;
}
} // namespace publisher
