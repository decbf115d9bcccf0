#pragma once
// The sharing helpers' presenter: one spinning indicator at the centre of the
// root view controller's view while the game waits for a share to be made.
// One shared manager, made on first use and kept; main thread only.

#include "publisher/bridges/ActivityIndicatorView.h"

#include <memory>

namespace publisher
{
class SorvelSharingManager
{
public:
    static SorvelSharingManager& sharedManager();

    // Replaces an indicator already shown; without a root view controller
    // nothing is shown.
    void showActivityIndicator();
    // Stops the indicator and takes it out of its superview: a stopped one
    // only hides, and each show would leave one more behind in the view.
    void hideActivityIndicator();

    const std::shared_ptr<ActivityIndicatorView>& activityIndicatorView() const { return mActivityIndicatorView; }

private:
    SorvelSharingManager() = default;

    std::shared_ptr<ActivityIndicatorView> mActivityIndicatorView;
};
} // namespace publisher
