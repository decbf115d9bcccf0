/*
 * Keeps a spinner's animating flag and its visibility in step; a change to hidesWhenStopped takes
 * effect at the next stop.
 */
#include "platform/foundation/ActivityIndicator.h"

namespace foundation
{
ActivityIndicator::ActivityIndicator(int style) : m_Style(style)
{
    const float side = style == kActivityIndicatorStyleWhiteLarge ? 37.0f : 20.0f;
    SetFrame(Rect{0, 0, side, side});
    // Starts out stopped, so it is hidden from the beginning.
    hidden = hidesWhenStopped;
    opaque = false;
}

void ActivityIndicator::StartAnimating()
{
    m_Animating = true;
    hidden = false;
}

void ActivityIndicator::StopAnimating()
{
    m_Animating = false;
    if (hidesWhenStopped)
        hidden = true;
}
} // namespace foundation
