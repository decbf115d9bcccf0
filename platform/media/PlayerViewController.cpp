/*
 * Runs the user's dismissal of a player controller, keeps one orientation override for the whole
 * class, and creates controllers through a lookup by name. A caller loads the bundle by path, asks
 * it for a factory by class name and calls that factory for a controller. Both the load and the
 * lookup can answer null, so each result needs a test before use.
 */
#include "platform/media/PlayerViewController.h"

#include "platform/foundation/DeviceProfile.h"

namespace media
{
namespace
{
std::function<int()>& OrientationsMethod()
{
    static std::function<int()> method;
    return method;
}
} // namespace

PlayerViewController::PlayerViewController()
{
    view = std::make_shared<foundation::View>();
}

void PlayerViewController::DismissByUser()
{
    // A second call made while the first is still under way, for instance from the delegate, stops
    // here.
    if (m_BeingDismissed || !PresentingViewController())
        return;
    m_BeingDismissed = true;
    // The delegate may let go of this controller.
    const std::shared_ptr<foundation::ViewController> keep = shared_from_this();
    if (const auto delegate = m_TransitioningDelegate.lock())
        delegate->animationControllerForDismissedController(*this);
    // The delegate may already have dismissed the controller, so the presenter is looked up again.
    // With none left, no completion would run to clear the flag.
    if (PresentingViewController())
        DismissViewController(false, [this] { m_BeingDismissed = false; });
    else
        m_BeingDismissed = false;
}

void PlayerViewController::SetSupportedInterfaceOrientationsMethod(std::function<int()> method)
{
    OrientationsMethod() = std::move(method);
}

int PlayerViewController::SupportedInterfaceOrientations()
{
    return OrientationsMethod() ? OrientationsMethod()() : foundation::ViewController::SupportedInterfaceOrientations();
}

std::shared_ptr<FrameworkBundle> FrameworkBundle::Load(const std::string& path)
{
    if (path != kPlayerViewControllerFrameworkPath)
        return nullptr;
    return std::shared_ptr<FrameworkBundle>(new FrameworkBundle());
}

FrameworkBundle::Factory FrameworkBundle::ClassNamed(const std::string& name) const
{
    // A system without the framework still has its folder, empty.
    if (!m_Loaded || name != kPlayerViewControllerClassName || !foundation::GetDeviceProfile().avKit)
        return nullptr;
    return [] { return std::make_shared<PlayerViewController>(); };
}
} // namespace media
