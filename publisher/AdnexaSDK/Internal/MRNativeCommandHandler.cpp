/*
 * Turns a command name from the creative into an MRCommand, which calls back into the mrCommand
 * methods here while it runs. Those methods pass the request to the delegate, except for video,
 * which goes to the video player manager and comes back through its own callbacks. The delegate is
 * held weakly and locked for each call, so a request that arrives after it has gone is dropped.
 */
#include "publisher/AdnexaSDK/Internal/MRNativeCommandHandler.h"

#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"

namespace adnexa
{
std::shared_ptr<MRNativeCommandHandler>
MRNativeCommandHandler::initWithDelegate(std::weak_ptr<MRNativeCommandHandlerDelegate> delegate)
{
    std::shared_ptr<MRNativeCommandHandler> handler(new MRNativeCommandHandler());
    handler->delegate = std::move(delegate);
    // The manager takes the handler as its delegate, so it can only be built once a shared pointer
    // owns the handler.
    handler->videoPlayerManager = MPInstanceProvider::sharedProvider().buildMRVideoPlayerManagerWithDelegate(handler);
    return handler;
}

void MRNativeCommandHandler::handleNativeCommandWithProperties(const std::string& command,
                                                               const MRCommandParameters& properties)
{
    // A command may end the ad, and with it this handler, before the
    // creative hears of its completion.
    const std::shared_ptr<MRNativeCommandHandler> self = shared_from_this();
    bool success = false;
    if (std::shared_ptr<MRCommand> mrCommand = MRCommand::commandForString(command))
    {
        // A known command that shouldExecuteMRCommand refuses still counts as a success: the
        // creative hears of its completion and gets no error. The flag ends up false for an
        // unknown name or when executeWithParams returns false, and both give the same message
        // below.
        success = true;
        if (shouldExecuteMRCommand(*mrCommand))
        {
            // The command reaches the mrCommand methods through this pointer, so it is set before
            // the command runs.
            mrCommand->delegate = self;
            success = mrCommand->executeWithParams(properties);
        }
    }
    // Locked only after the command has run, since the command may have released the delegate.
    // Completion is reported first, then any failure, so a failing command produces both calls.
    std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock();
    if (listener)
        listener->nativeCommandCompleted(command);
    if (!success)
    {
        MPLogDebugFormat("Unknown command: %@", command);
        if (listener)
            listener->nativeCommandFailedWithMessage(command, "Specified command is not implemented.");
    }
}

// The checks run in order, and the first that applies decides. For example, while requests are
// blocked, a command that may not run during blocking is refused even if the user has tapped. A
// command that needs no tap for this placement type passes without the tap being looked at.
bool MRNativeCommandHandler::shouldExecuteMRCommand(const MRCommand& command)
{
    std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock();
    if (!listener)
        return false;
    if (!listener->handlingWebviewRequests() && !command.executableWhileBlockingRequests())
        return false;
    if (command.requiresUserInteractionForPlacementType(listener->adViewPlacementType()))
        return listener->userInteractedWithWebView();
    return true;
}

void MRNativeCommandHandler::mrCommandCreateCalendarEventWithParams(MRCommand&, const MRCommandParameters&)
{
    // The device keeps no calendar a creative may write to (the supports
    // property says so).
}

void MRNativeCommandHandler::mrCommandPlayVideoWithURL(MRCommand&, const std::optional<std::string>& url)
{
    // A missing URL is handed on as well, unlike in mrCommandOpenURL; a playback error comes back
    // through videoPlayerManagerDidFailToPlayVideoWithErrorMessage.
    videoPlayerManager->playVideo(url);
}

// Doing nothing here does not hold up the creative, because handleNativeCommandWithProperties
// reports completion after the command returns.
void MRNativeCommandHandler::mrCommandStorePictureWithURL(MRCommand&, const std::optional<std::string>&)
{
    // Pictures are not saved either (the supports property says so).
}

void MRNativeCommandHandler::mrCommandShouldUseCustomClose(MRCommand&, bool useCustomClose)
{
    // The locked pointer keeps the delegate alive until the call returns, even if its other owners
    // let go of it meanwhile.
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDUseCustomClose(useCustomClose);
}

void MRNativeCommandHandler::mrCommandSetOrientationPropertiesWithForceOrientation(MRCommand&, unsigned orientationMask)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDSetOrientationPropertiesWithForceOrientationMask(orientationMask);
}

void MRNativeCommandHandler::mrCommandOpenURL(MRCommand&, const std::optional<std::string>& url)
{
    // An "open" without a usable URL has nowhere to go.
    if (!url)
        return;
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDOpenCallForURL(*url);
}

void MRNativeCommandHandler::mrCommandExpandWithParams(MRCommand&, const foundation::Dictionary& params)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDExpandWithParameters(params);
}

void MRNativeCommandHandler::mrCommandResizeWithParams(MRCommand&, const MRCommandParameters& params)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDResizeWithParameters(params);
}

void MRNativeCommandHandler::mrCommandClose(MRCommand&)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->handleMRAIDClose();
}

std::shared_ptr<foundation::ViewController> MRNativeCommandHandler::viewControllerForPresentingVideoPlayer()
{
    std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock();
    // Null once the delegate has gone, so the caller has to allow for having no controller to
    // present from.
    return listener ? listener->viewControllerForPresentingModalView() : nullptr;
}

void MRNativeCommandHandler::videoPlayerManagerWillPresentVideo(MRVideoPlayerManager&)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->nativeCommandWillPresentModalView();
}

void MRNativeCommandHandler::videoPlayerManagerDidDismissVideo(MRVideoPlayerManager&)
{
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->nativeCommandDidDismissModalView();
}

void MRNativeCommandHandler::videoPlayerManagerDidFailToPlayVideoWithErrorMessage(MRVideoPlayerManager&,
                                                                                  const std::string& message)
{
    // The handler keeps no record of the command that started the video, so the error is filed
    // under the play-video command's type.
    if (std::shared_ptr<MRNativeCommandHandlerDelegate> listener = delegate.lock())
        listener->nativeCommandFailedWithMessage(MRPlayVideoCommand::commandType(), message);
}
} // namespace adnexa
