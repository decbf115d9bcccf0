// Replay-like lines against the shell's platform ads over a window and its
// root controller: ads made and let go of in any order, the ad control's
// verbs, layouts, the user's point, rotations and run-loop turns. Whatever
// the order, a banner not showing stays below its parent, out of sight; and
// once every ad is let go of and the turns have run, no ad is alive, nothing
// is presented and the parent holds no banner view.
#include "FuzzSupport.h"

#include "Classes/UI/OrvexADBanner.h"
#include "Classes/UI/OrvexInterstitialAd.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/platformads/PlatformAdsControl.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Bounds the work one input can cause: lines past the 256th are never read, but the teardown and
// its checks still run.
constexpr int kMostLines = 256;

// Members are destroyed in reverse order, so an ad still held would go before the parent view,
// root controller and window it was built over.
struct World
{
    World()
    {
        root->view = std::make_shared<foundation::View>();
        window.SetRootViewController(root);
        window.AddSubview(root->view);
        parent->SetFrame({0, 0, 320, 480});
        root->view->AddSubview(parent);
    }
    // release() empties the pointer before the hook gets the object, so the World's destructor
    // cannot delete it a second time. With no banner held, the hook receives null.
    void DropBanner() { ReleaseBannerObject(banner.release()); }
    void DropInterstitial() { ReleaseInterstitialObject(interstitial.release()); }

    foundation::Window window{{0, 0, 320, 480}};
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
    std::shared_ptr<foundation::View> parent = std::make_shared<foundation::View>();
    std::unique_ptr<OrvexADBanner> banner;
    std::unique_ptr<OrvexInterstitialAd> interstitial;
};

// Never throws: a missing word, a non-number or a value beyond int gives 0, while "12abc" gives
// 12.
int ReadInt(std::istringstream& words)
{
    std::string word;
    words >> word;
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// Follows ReadInt's fallback to 0, but from_chars also accepts "inf" and "nan", so non-finite
// coordinates can reach the banner.
float ReadFloat(std::istringstream& words)
{
    std::string word;
    words >> word;
    float value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// The cap of 64 turns keeps work that queues itself again from looping forever; whatever is left
// then stays queued.
void Drain()
{
    foundation::RunLoop& loop = foundation::RunLoop::Main();
    for (int turn = 0; turn < 64 && loop.HasQueuedWork(); ++turn)
        loop.RunTurn();
}

// Verbs that need an ad match only while one is held. Without an interstitial, "show" falls
// through to the last branch and goes to the control as a verb.
void Perform(World& world, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    if (command == "banner")
    {
        world.DropBanner();
        // Read into a local because C++ leaves the order of argument evaluation open; "banner 3 1"
        // must give 3 as the layout and 1 as the last argument.
        const int layout = ReadInt(words);
        world.banner = std::make_unique<OrvexADBanner>(world.parent, layout, ReadInt(words));
    }
    else if (command == "interstitial")
    {
        world.DropInterstitial();
        world.interstitial = std::make_unique<OrvexInterstitialAd>(world.root, ReadInt(words) != 0);
    }
    else if (command == "drop-banner")
        world.DropBanner();
    else if (command == "drop-interstitial")
        world.DropInterstitial();
    else if (command == "show" && world.interstitial)
        world.interstitial->show();
    else if (command == "reload" && world.interstitial)
        world.interstitial->reloadAD();
    else if (command == "layout" && world.banner)
        world.banner->layoutBanner(ReadInt(words));
    else if (command == "user" && world.banner)
    {
        const float x = ReadFloat(words);
        world.banner->positionForUserLayout({x, ReadFloat(words)});
    }
    else if (command == "visible" && world.banner)
        world.banner->showBanner(ReadInt(words) != 0);
    else if (command == "rotate-begin")
        centre.Post("kOrvexInterfaceWillChangeOrientation", nullptr, foundation::Value());
    else if (command == "rotate-end")
        centre.Post("kOrvexInterfaceDidChangeOrientation", nullptr, foundation::Value());
    else if (command == "turn")
        foundation::RunLoop::Main().RunTurn();
    else
    {
        // The rest as the control's verb and arguments: "banner tap leave".
        std::string rest;
        // Takes the remainder with its leading separator, so "verb a b" yields " a b" and then "a
        // b". Only one space is removed; any others reach the control.
        std::getline(words, rest);
        if (!rest.empty() && rest.front() == ' ')
            rest.erase(0, 1);
        foundation::DriveStandIn("platformads", command, rest);
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(true);
    // A static initialiser runs once per process, so later inputs reuse the stepped main loop and
    // the registered control.
    static const bool registered = []
    {
        foundation::RunLoop::Main().SetStepped(true);
        platformads::RegisterPlatformAdsControl();
        return true;
    }();
    (void)registered;

    {
        // The inner scope destroys the views and controller before the final Drain.
        World world;
        std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
        std::string line;
        for (int count = 0; count < kMostLines && std::getline(lines, line); ++count)
        {
            Perform(world, line);
            // Checked after every line, so a failure points at the command that caused it. With
            // the parent 480 high, a hidden banner at y 480 passes and one at 479 aborts.
            if (world.banner && !world.banner->adVisible() &&
                world.banner->view()->GetFrame().y < world.parent->GetBounds().height)
                std::abort();
        }
        world.DropBanner();
        world.DropInterstitial();
        Drain();
        // Comes after Drain so that work queued by the two drops has had its turns before an ad
        // counts as still alive.
        if (platformads::AdBannerView::Newest() != nullptr ||
            platformads::InterstitialAd::Newest() != nullptr)
            std::abort();
        if (world.root->PresentedViewController() != nullptr || !world.parent->GetSubviews().empty())
            std::abort();
    }
    // Runs what destroying the World may have queued, so it does not carry over into the next
    // input on the shared main loop.
    Drain();
    return 0;
}
