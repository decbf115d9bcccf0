#pragma once
// Stands in for the native half of the utility plugin: system alerts and text
// prompts, the in-app web page, the mail and message composers, the photo
// picker, activity overlays, the store-review prompt, a few image-file
// operations, push settings, the badge and two device identifiers.
//
// Answers go to the game object "UtilixManager" through the engine hooks
// (platform/foundation/EngineHooks.h). Alerts and prompts are the platform's
// alert model (platform/foundation/AlertCenter.h); the web page, composers and
// picker are the sheets of UtilitySheets.h. Every alert, prompt and sheet
// pauses the player while it is up; the review prompt (UtilityReview.h) does
// not. Nothing is drawn, mailed or sent anywhere: a test or a replay acts for
// the user through the control "utility", which takes:
//   press TITLE        presses the button TITLE of the alert or prompt on screen
//   fill INDEX TEXT    types TEXT into the prompt's field INDEX (0 is the top)
//   close [RESULT]     closes the sheet on screen: the mail sheet with
//                      Cancelled, Saved, Sent or Failed, the message sheet with
//                      Cancelled, Sent or Failed, the web page without a result
//   choose TITLE       presses TITLE on the photo source sheet ("Take Photo",
//                      "Choose Existing Photo", "Cancel")
//   pick PATH          the picker on screen picks the image file at PATH
//   cancel             cancels the photo source sheet or the picker
//   review TITLE       presses a button of the review prompt by its title
// Each verb is refused while nothing it acts on is up. Main thread only.
//
// Texts returned to the caller are malloc'ed copies the caller frees.

#include <cstdint>

extern "C"
{
    // Null texts read as empty throughout.
    char* UtilixGetPreferredLanguage();
    char* UtilixGetLocalizedString(const char* key, const char* defaultValue);

    void UtilixShowAlertWithOneButton(const char* title, const char* message, const char* buttonTitle);
    void UtilixShowAlertWithButtons(const char* title, const char* message, const char* cancelButtonTitle,
                                    const char* otherButtonTitle);
    // 0xRRGGBBAA each; a stop of 0 is unset.
    void UtilixSetBorderColor(uint32_t borderColor, uint32_t gradientStopOne, uint32_t gradientStopTwo);
    void UtilixShowPromptWithOneField(const char* title, const char* message, const char* placeHolder,
                                      bool autocorrect);
    void UtilixShowPromptWithTwoFields(const char* title, const char* message, const char* placeHolder1,
                                       const char* placeHolder2, bool autocorrect);

    void UtilixShowWebController(const char* url, bool showControls);
    bool UtilixIsEmailAvailable();
    bool UtilixIsSMSAvailable();
    void UtilixShowMailComposer(const char* toAddress, const char* subject, const char* body, bool isHTML);
    void UtilixShowMailComposerWithAttachment(const char* filePath, const char* mimeType,
                                              const char* fileName, const char* toAddress,
                                              const char* subject, const char* body, bool isHTML);
    void UtilixShowSMSComposer(const char* body);

    void UtilixShowActivityView();
    void UtilixShowBezelActivityView(const char* label);
    void UtilixShowImageActivityView(const char* label, const char* imagePath);
    void UtilixHideActivityView();

    void UtilixAskForReview(int32_t launchCount, int32_t hoursBetweenPrompts, const char* title,
                            const char* message, const char* storeUrl, const char* remindMeLater,
                            const char* yesRateIt, const char* dontAskAgain);
    void UtilixAskForReviewNow(const char* title, const char* message, const char* storeUrl);

    void UtilixSetPopoverRect(float x, float y);
    void UtilixSetScaledImageSize(float scaleFactor);
    void UtilixPromptForPhoto(int32_t sourceType);

    void UtilixResizeImageAtPath(const char* filePath, float width, float height);
    // "%.0f,%.0f" of the image's width and height, "0,0" when the file is
    // missing or holds no image.
    char* UtilixGetImageSize(const char* filePath);
    void UtilixSaveImageToPhotoAlbum(const char* filePath);

    // An empty alias stores none.
    void UtilixSetPushCredentials(const char* appKey, const char* appSecret, const char* alias);
    void UtilixRegisterForRemoteNotifications(int32_t types);
    int32_t UtilixGetEnabledRemoteNotificationTypes();
    int32_t UtilixGetBadgeCount();
    void UtilixSetBadgeCount(int32_t count);
    int32_t UtilixGetStatusBarOrientation();

    char* UtilixUniqueDeviceIdentifier();
    // Null when the profile has no hardware address.
    char* UtilixUniqueGlobalDeviceIdentifier();
}

namespace utility
{
inline constexpr const char* kReceiver = "UtilixManager";
inline constexpr const char* kControlName = "utility";

// Registers the control; every entry point does it, tests may call it first.
void RegisterControl();
} // namespace utility
