#pragma once
// Stands in for the SDK of the placement-based content network whose
// rewarded videos the ad library's custom event plays. No ad server of the
// network exists here: which placements have content a catalogue file says
// (LoadCatalogue, lines "name = video" for content, "name = empty" for a
// placement without any; other names fail to send). A send answers a turn
// later (send completed, then content ready when there is some; or send
// failed); presenting answers a turn later with will appear and did appear.
// The content's dismissal, the video's completion and content running out
// happen only through the control calls at the bottom, for tests.
//
// Main thread only.

#include <memory>
#include <string>

namespace placementads
{
class Placement;

struct Error
{
    std::string domain;
    long code = 0;
    std::string message;
};

class PlacementDelegate
{
public:
    virtual ~PlacementDelegate() = default;
    virtual void SendCompleted(Placement& placement, bool contentAvailable) = 0;
    virtual void ContentIsReady(Placement& placement, int status) = 0;
    virtual void SendFailed(Placement& placement, const Error& error) = 0;
    virtual void ContentWillAppear(Placement& placement) = 0;
    virtual void ContentDidAppear(Placement& placement) = 0;
    virtual void ContentWillDisappear(Placement& placement) = 0;
    virtual void ContentDidDisappear(Placement& placement) = 0;
};

class VideoAdDelegate
{
public:
    virtual ~VideoAdDelegate() = default;
    virtual void VideoAdCompleted() = 0;
};

// The SDK's errors, and the code of a placement the network does not know.
inline constexpr const char* kErrorDomain = "PlacementAdsErrorDomain";
inline constexpr long kUnknownPlacementError = 404;

class Placement : public std::enable_shared_from_this<Placement>
{
public:
    explicit Placement(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }

    // Not owned.
    std::weak_ptr<PlacementDelegate> delegate;

    void SetPreload(bool preload) { m_Preload = preload; }
    bool Preload() const { return m_Preload; }
    void Send();
    bool ContentAvailable() const { return m_ContentAvailable; }
    // Nothing happens without content.
    void PresentContent();
    int Presentations() const { return m_Presentations; }

    // The control: the content leaves the screen (will, then did
    // disappear) or runs out.
    void DismissContent();
    void ExpireContent() { m_ContentAvailable = false; }

private:
    template <typename Report>
    void TellNextTurn(Report report);

    std::string m_Name;
    bool m_Preload = false;
    bool m_ContentAvailable = false;
    int m_Presentations = 0;
};

// False, and no placement has content, when the file cannot be read.
bool LoadCatalogue(const std::string& path);
std::shared_ptr<Placement> MakePlacement(const std::string& name, std::weak_ptr<PlacementDelegate> delegate);
// Not owned; an empty one clears it.
void SetVideoAdDelegate(std::weak_ptr<VideoAdDelegate> delegate);
bool HasVideoAdDelegate();
// Forgets the catalogue and the video-ad delegate.
void Reset();

// The control: the video on screen ends; its delegate hears it.
void CompleteVideoAd();
} // namespace placementads
