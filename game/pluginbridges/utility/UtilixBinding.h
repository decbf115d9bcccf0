#pragma once

// UtilixBinding: the game's calls into the utility plugin (alerts, prompts,
// the web page, composers, review prompts, the photo picker, image files,
// push settings, the badge and device identifiers). Each call hands its
// texts to the plugin's native half (platform/sdk/utility) and returns at
// once; answers come back later as native messages to the game object
// "UtilixManager" (UtilixManager.h), during the frame after they were sent.
// A null text reaches the native half as none, which reads it as empty.

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class UtilixBinding
{
public:
    static Ref<brisol::String> GetPreferredLanguage();
    static Ref<brisol::String> GetLocalizedString(Ref<brisol::String> key, Ref<brisol::String> defaultValue);

    static void ShowAlertWithOneButton(Ref<brisol::String> title, Ref<brisol::String> message,
                                       Ref<brisol::String> buttonTitle);
    // A two-button alert; an empty or missing title leaves that button out.
    static void ShowAlertWithButtons(Ref<brisol::String> title, Ref<brisol::String> message,
                                     Ref<brisol::String> cancelButtonTitle,
                                     Ref<brisol::String> otherButtonTitle);
    // Colours as 0xRRGGBBAA.
    static void SetBorderColor(uint32_t borderColor, uint32_t gradientStopOne, uint32_t gradientStopTwo);
    static void ShowPromptWithOneField(Ref<brisol::String> title, Ref<brisol::String> message,
                                       Ref<brisol::String> placeHolder, bool autocorrect);
    static void ShowPromptWithTwoFields(Ref<brisol::String> title, Ref<brisol::String> message,
                                        Ref<brisol::String> placeHolder1, Ref<brisol::String> placeHolder2,
                                        bool autocorrect);

    static void ShowWebControllerWithUrl(Ref<brisol::String> url, bool showControls);
    static bool IsEmailAvailable();
    static bool IsSMSAvailable();
    static void ShowMailComposer(Ref<brisol::String> toAddress, Ref<brisol::String> subject,
                                 Ref<brisol::String> body, bool isHTML);
    static void ShowMailComposerWithAttachment(Ref<brisol::String> filePathToAttachment,
                                               Ref<brisol::String> attachmentMimeType,
                                               Ref<brisol::String> attachmentFileName,
                                               Ref<brisol::String> toAddress, Ref<brisol::String> subject,
                                               Ref<brisol::String> body, bool isHTML);
    // A routine the caller runs: a fresh screenshot, then a mail sheet with
    // it attached (no sheet when the screenshot never appeared).
    static Ref<brisol::IEnumerator> ShowMailComposerWithScreenshot(Ref<OrvexEngine::MonoBehaviour> host,
                                                                   Ref<brisol::String> toAddress,
                                                                   Ref<brisol::String> subject,
                                                                   Ref<brisol::String> body, bool isHTML);
    static void ShowSMSComposerWithBody(Ref<brisol::String> body);

    static void ShowActivityView();
    static void HideActivityView();
    static void ShowBezelActivityView(Ref<brisol::String> label);
    static void ShowImageActivityView(Ref<brisol::String> label, Ref<brisol::String> imagePath);

    // The rating prompt; the plugin decides from the launch count and the
    // hours since it last asked whether it shows.
    static void AskForReview(int32_t launchCount, int32_t hoursBetweenPrompts, Ref<brisol::String> title,
                             Ref<brisol::String> message, Ref<brisol::String> storeUrl);
    // As AskForReview with the caller's button titles. Each backslash-n pair
    // in the message is a line break.
    static void AskForReviewLocalized(int32_t launchCount, int32_t hoursBetweenPrompts,
                                      Ref<brisol::String> title, Ref<brisol::String> message,
                                      Ref<brisol::String> storeUrl, Ref<brisol::String> remindMeLaterTitle,
                                      Ref<brisol::String> yesRateItTitle,
                                      Ref<brisol::String> dontAskAgainTitle);
    static void AskForReviewNow(Ref<brisol::String> title, Ref<brisol::String> message,
                                Ref<brisol::String> storeUrl);

    static void SetPopoverRect(float x, float y);
    static void PromptForPhoto(float scaleFactor);
    // Type 0 camera, 1 photo album, 2 ask.
    static void PromptForPhotoWithType(float scaleFactor, int32_t type);
    static void ResizeImageAtPath(Ref<brisol::String> filePath, float width, float height);
    // (width, height), or (0, 0) when the file is missing or no picture.
    static OrvexEngine::Vector2 GetImageSize(Ref<brisol::String> filePath);
    static void SaveImageToPhotoAlbum(Ref<brisol::String> filePath);

    static void SetUrbanAirshipCredentials(Ref<brisol::String> appKey, Ref<brisol::String> appSecret);
    static void SetUrbanAirshipCredentialsWithAlias(Ref<brisol::String> appKey, Ref<brisol::String> appSecret,
                                                    Ref<brisol::String> alias);
    static void RegisterForRemoteNotifications(int32_t types);
    static int32_t GetEnabledRemoteNotificationTypes();
    static int32_t GetBadgeCount();
    static void SetBadgeCount(int32_t count);
    static int32_t GetStatusBarOrientation();

    static Ref<brisol::String> UniqueDeviceIdentifier();
    static Ref<brisol::String> UniqueGlobalDeviceIdentifier();

    // Captures the screen into fileName under the persistent data folder and
    // waits for the file, at most 300 frames.
    static Ref<brisol::IEnumerator> TakeScreenshot(Ref<brisol::String> fileName);
    static constexpr int32_t kScreenshotWaitFrames = 300;
};
} // namespace Game
