#pragma once
// Stands in for the platform's spinner (UIActivityIndicatorView): a view that
// is animating or not, and hides itself while stopped when asked to. Nothing
// turns: only the state is kept. Main thread only.

#include "platform/foundation/ViewTree.h"

namespace foundation
{
// The platform's styles: 0 large white, 1 white, 2 grey.
inline constexpr int kActivityIndicatorStyleWhiteLarge = 0;
inline constexpr int kActivityIndicatorStyleWhite = 1;
inline constexpr int kActivityIndicatorStyleGray = 2;

class ActivityIndicator : public View
{
public:
    // Sized as the platform sizes the style: 37 points square for the large
    // one, 20 for the others.
    explicit ActivityIndicator(int style);

    int GetStyle() const { return m_Style; }
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return m_Animating; }

    // On by default, as on the platform.
    bool hidesWhenStopped = true;

private:
    int m_Style;
    bool m_Animating = false;
};
} // namespace foundation
