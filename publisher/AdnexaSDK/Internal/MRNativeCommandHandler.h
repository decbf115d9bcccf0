#pragma once
// Runs the commands of one MRAID creative: looks the name up, checks whether
// the creative may run it now (a tap, request handling), runs it and always
// tells its delegate (the bridge) that the command is complete, so the
// creative's queue moves on; an unknown name is also reported as an error.
// Main thread only.

#include "publisher/AdnexaSDK/Internal/MRCommand.h"
#include "publisher/AdnexaSDK/Internal/MRVideoPlayerManager.h"

#include <memory>
#include <string>

namespace adnexa
{
class MRNativeCommandHandlerDelegate
{
public:
    virtual ~MRNativeCommandHandlerDelegate() = default;
    virtual void handleMRAIDUseCustomClose(bool useCustomClose) = 0;
    virtual void handleMRAIDSetOrientationPropertiesWithForceOrientationMask(unsigned forceOrientationMask) = 0;
    // "url": the URL's text or null; "useCustomClose": a boolean number.
    virtual void handleMRAIDExpandWithParameters(const foundation::Dictionary& params) = 0;
    virtual void handleMRAIDResizeWithParameters(const MRCommandParameters& params) = 0;
    virtual void handleMRAIDClose() = 0;
    virtual void handleMRAIDOpenCallForURL(const std::string& url) = 0;
    virtual void nativeCommandWillPresentModalView() = 0;
    virtual void nativeCommandDidDismissModalView() = 0;
    virtual void nativeCommandCompleted(const std::string& command) = 0;
    virtual void nativeCommandFailedWithMessage(const std::string& command, const std::string& message) = 0;
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    virtual unsigned adViewPlacementType() = 0;
    virtual bool userInteractedWithWebView() = 0;
    virtual bool handlingWebviewRequests() = 0;
};

class MRNativeCommandHandler : public MRCommandDelegate,
                               public MRVideoPlayerManagerDelegate,
                               public std::enable_shared_from_this<MRNativeCommandHandler>
{
public:
    // Its video player manager comes from the instance provider.
    static std::shared_ptr<MRNativeCommandHandler>
    initWithDelegate(std::weak_ptr<MRNativeCommandHandlerDelegate> delegate);

    void handleNativeCommandWithProperties(const std::string& command, const MRCommandParameters& properties);
    bool shouldExecuteMRCommand(const MRCommand& command);

    std::weak_ptr<MRNativeCommandHandlerDelegate> delegate;
    std::shared_ptr<MRVideoPlayerManager> videoPlayerManager;

    // MRCommandDelegate
    void mrCommandCreateCalendarEventWithParams(MRCommand& command, const MRCommandParameters& params) override;
    void mrCommandPlayVideoWithURL(MRCommand& command, const std::optional<std::string>& url) override;
    void mrCommandStorePictureWithURL(MRCommand& command, const std::optional<std::string>& url) override;
    void mrCommandShouldUseCustomClose(MRCommand& command, bool useCustomClose) override;
    void mrCommandSetOrientationPropertiesWithForceOrientation(MRCommand& command, unsigned orientationMask) override;
    void mrCommandOpenURL(MRCommand& command, const std::optional<std::string>& url) override;
    void mrCommandExpandWithParams(MRCommand& command, const foundation::Dictionary& params) override;
    void mrCommandResizeWithParams(MRCommand& command, const MRCommandParameters& params) override;
    void mrCommandClose(MRCommand& command) override;

    // MRVideoPlayerManagerDelegate
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingVideoPlayer() override;
    void videoPlayerManagerWillPresentVideo(MRVideoPlayerManager& manager) override;
    void videoPlayerManagerDidDismissVideo(MRVideoPlayerManager& manager) override;
    void videoPlayerManagerDidFailToPlayVideoWithErrorMessage(MRVideoPlayerManager& manager,
                                                              const std::string& message) override;

private:
    MRNativeCommandHandler() = default;
};
} // namespace adnexa
