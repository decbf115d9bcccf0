#pragma once
// A white spinner on a half-dark box, shown over a full-screen video while
// it stalls. Main thread only.

#include "platform/foundation/ActivityIndicator.h"

#include <memory>

namespace adnexa
{
class ADNEXAActivityIndicatorView : public foundation::View
{
public:
    static std::shared_ptr<ADNEXAActivityIndicatorView> initWithFrame(foundation::Rect frame);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_ActivityIndicator->IsAnimating(); }

    const std::shared_ptr<foundation::View>& bgView() const { return m_BgView; }

private:
    using foundation::View::View;
    std::shared_ptr<foundation::View> m_BgView;
    std::shared_ptr<foundation::ActivityIndicator> m_ActivityIndicator;
};
} // namespace adnexa
