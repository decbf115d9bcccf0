/*
 * Passes the game's calls on to the plugin's C functions and converts the texts on the way. Script
 * strings go out through NativeText, which lends a UTF-8 pointer for one call, and heap strings
 * that come back go through TakeNative, which copies and frees them. Most methods are a single
 * such call. The exceptions are the image size, which is parsed from a text, and the screenshot
 * mail, a routine that runs TakeScreenshot as a second routine on the caller's host before it
 * opens the composer. The class holds no state between calls.
 */
#include "game/pluginbridges/utility/UtilixBinding.h"

#include "platform/brisol/File.h"
#include "platform/brisol/Guid.h"
#include "platform/sdk/utility/Utility.h"
#include "scriptapi/Application.h"
#include "scriptapi/YieldInstruction.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Game
{
namespace
{
// The size is passed along, so the text is not measured up to its first zero byte.
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

// The screenshot mail's fixed parts.
constexpr const char* kScreenshotSuffix = "-screenshot.png";
constexpr const char* kScreenshotMimeType = "image/png";
// The name the attachment carries in the mail. It is fixed, while the file on disk has a new GUID
// in front of its suffix.
constexpr const char* kScreenshotAttachmentName = "screenshot.png";

// A text as the native half takes it for the length of one call: UTF-8, or
// none for a null text.
class NativeText
{
public:
    // Null and empty stay apart: a null text leaves m_Text unset and converts to nullptr, while an
    // empty one converts to a pointer to an empty string.
    NativeText(const Ref<brisol::String>& text)
    {
        if (!text.IsNull())
            m_Text = brisol::StringToUTF8(text.Get());
    }
    // For text already built in C++, such as the review message after its line breaks are put in.
    explicit NativeText(std::string text) : m_Text(std::move(text)) {}
    // The pointer belongs to m_Text and is good only while this object lives. The callers create
    // it as a temporary inside the argument list, which lasts until the end of the full expression
    // and so through the native call. Storing the pointer in a variable from such a temporary
    // would leave it dangling.
    operator const char*() const { return m_Text ? m_Text->c_str() : nullptr; }

private:
    std::optional<std::string> m_Text;
};

// The native half's heap copy as a script string, freed here; null stays null.
Ref<brisol::String> TakeNative(char* text)
{
    if (text == nullptr)
        return nullptr;
    // The copy has to be made before the buffer is freed. As std::free releases it, the native
    // half must have allocated it with malloc or a relative of it.
    Ref<brisol::String> taken = brisol::NewStringFromUTF8(text);
    std::free(text);
    return taken;
}

// The message's two-character "\n" sequences as line breaks.
std::string WithLineBreaks(std::string message)
{
    // The search is for a backslash followed by the letter n, two characters that become one. In a
    // text of a, backslash, n, b the pair is found at 1, the text shrinks from four characters to
    // three, and the search goes on at 2, just past the new break.
    for (size_t at = message.find("\\n"); at != std::string::npos; at = message.find("\\n", at + 1))
        message.replace(at, 2, "\n");
    return message;
}

// Both the wait for a screenshot and the mail that attaches it build their path here, so they look
// at the same file.
std::string PersistentPath(const Ref<brisol::String>& fileName)
{
    return brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()) + "/" +
           brisol::StringToUTF8(fileName.Get());
}

// True only if the whole text is a number: "640" passes, while "640px" fails because strtof stops
// at the p. The empty text needs its own test, since strtof then leaves end at the start, which is
// also the end of the text. side is written even when the answer is false.
bool ParseSide(const std::string& text, float& side)
{
    char* end = nullptr;
    side = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}
} // namespace

Ref<brisol::String> UtilixBinding::GetPreferredLanguage()
{
    return TakeNative(UtilixGetPreferredLanguage());
}

Ref<brisol::String> UtilixBinding::GetLocalizedString(Ref<brisol::String> key,
                                                      Ref<brisol::String> defaultValue)
{
    return TakeNative(UtilixGetLocalizedString(NativeText(key), NativeText(defaultValue)));
}

void UtilixBinding::ShowAlertWithOneButton(Ref<brisol::String> title, Ref<brisol::String> message,
                                           Ref<brisol::String> buttonTitle)
{
    UtilixShowAlertWithOneButton(NativeText(title), NativeText(message), NativeText(buttonTitle));
}

void UtilixBinding::ShowAlertWithButtons(Ref<brisol::String> title, Ref<brisol::String> message,
                                         Ref<brisol::String> cancelButtonTitle,
                                         Ref<brisol::String> otherButtonTitle)
{
    UtilixShowAlertWithButtons(NativeText(title), NativeText(message), NativeText(cancelButtonTitle),
                               NativeText(otherButtonTitle));
}

void UtilixBinding::SetBorderColor(uint32_t borderColor, uint32_t gradientStopOne, uint32_t gradientStopTwo)
{
    UtilixSetBorderColor(borderColor, gradientStopOne, gradientStopTwo);
}

void UtilixBinding::ShowPromptWithOneField(Ref<brisol::String> title, Ref<brisol::String> message,
                                           Ref<brisol::String> placeHolder, bool autocorrect)
{
    UtilixShowPromptWithOneField(NativeText(title), NativeText(message), NativeText(placeHolder),
                                 autocorrect);
}

void UtilixBinding::ShowPromptWithTwoFields(Ref<brisol::String> title, Ref<brisol::String> message,
                                            Ref<brisol::String> placeHolder1,
                                            Ref<brisol::String> placeHolder2, bool autocorrect)
{
    UtilixShowPromptWithTwoFields(NativeText(title), NativeText(message), NativeText(placeHolder1),
                                  NativeText(placeHolder2), autocorrect);
}

void UtilixBinding::ShowWebControllerWithUrl(Ref<brisol::String> url, bool showControls)
{
    UtilixShowWebController(NativeText(url), showControls);
}

bool UtilixBinding::IsEmailAvailable()
{
    return UtilixIsEmailAvailable();
}

bool UtilixBinding::IsSMSAvailable()
{
    return UtilixIsSMSAvailable();
}

void UtilixBinding::ShowMailComposer(Ref<brisol::String> toAddress, Ref<brisol::String> subject,
                                     Ref<brisol::String> body, bool isHTML)
{
    UtilixShowMailComposer(NativeText(toAddress), NativeText(subject), NativeText(body), isHTML);
}

void UtilixBinding::ShowMailComposerWithAttachment(Ref<brisol::String> filePathToAttachment,
                                                   Ref<brisol::String> attachmentMimeType,
                                                   Ref<brisol::String> attachmentFileName,
                                                   Ref<brisol::String> toAddress, Ref<brisol::String> subject,
                                                   Ref<brisol::String> body, bool isHTML)
{
    UtilixShowMailComposerWithAttachment(NativeText(filePathToAttachment), NativeText(attachmentMimeType),
                                         NativeText(attachmentFileName), NativeText(toAddress),
                                         NativeText(subject), NativeText(body), isHTML);
}

Ref<brisol::IEnumerator> UtilixBinding::ShowMailComposerWithScreenshot(Ref<OrvexEngine::MonoBehaviour> host,
                                                                       Ref<brisol::String> toAddress,
                                                                       Ref<brisol::String> subject,
                                                                       Ref<brisol::String> body, bool isHTML)
{
    // A new GUID for each call keeps an older screenshot from meeting the file test in
    // TakeScreenshot at once. The name is used again after the routine has been suspended, so it
    // is held in a FrameRef.
    brisol::FrameRef<brisol::String> fileName = Text(brisol::Guid::NewGuid().ToString() + kScreenshotSuffix);
    // Waits for the inner routine, which ends when the file is there or its frame limit is used
    // up.
    co_yield host->StartCoroutine(TakeScreenshot(fileName));
    // The capture was given the bare file name, but the attachment needs the full path.
    ShowMailComposerWithAttachment(
        Text(PersistentPath(fileName)), brisol::NewStringFromUTF8(kScreenshotMimeType),
        brisol::NewStringFromUTF8(kScreenshotAttachmentName), toAddress, subject, body, isHTML);
}

void UtilixBinding::ShowSMSComposerWithBody(Ref<brisol::String> body)
{
    UtilixShowSMSComposer(NativeText(body));
}

void UtilixBinding::ShowActivityView()
{
    UtilixShowActivityView();
}

void UtilixBinding::HideActivityView()
{
    UtilixHideActivityView();
}

void UtilixBinding::ShowBezelActivityView(Ref<brisol::String> label)
{
    UtilixShowBezelActivityView(NativeText(label));
}

void UtilixBinding::ShowImageActivityView(Ref<brisol::String> label, Ref<brisol::String> imagePath)
{
    UtilixShowImageActivityView(NativeText(label), NativeText(imagePath));
}

// Uses the same native function as AskForReviewLocalized, with none for the three button titles.
// The message goes over unchanged here: backslash-n pairs are not turned into line breaks.
void UtilixBinding::AskForReview(int32_t launchCount, int32_t hoursBetweenPrompts, Ref<brisol::String> title,
                                 Ref<brisol::String> message, Ref<brisol::String> storeUrl)
{
    UtilixAskForReview(launchCount, hoursBetweenPrompts, NativeText(title), NativeText(message),
                       NativeText(storeUrl), nullptr, nullptr, nullptr);
}

void UtilixBinding::AskForReviewLocalized(int32_t launchCount, int32_t hoursBetweenPrompts,
                                          Ref<brisol::String> title, Ref<brisol::String> message,
                                          Ref<brisol::String> storeUrl,
                                          Ref<brisol::String> remindMeLaterTitle,
                                          Ref<brisol::String> yesRateItTitle,
                                          Ref<brisol::String> dontAskAgainTitle)
{
    // The message is converted first and so enters NativeText as a std::string. The other texts go
    // in as script strings, and a null button title arrives as none, just as in AskForReview.
    UtilixAskForReview(launchCount, hoursBetweenPrompts, NativeText(title),
                       NativeText(WithLineBreaks(brisol::StringToUTF8(message.Get()))), NativeText(storeUrl),
                       NativeText(remindMeLaterTitle), NativeText(yesRateItTitle),
                       NativeText(dontAskAgainTitle));
}

void UtilixBinding::AskForReviewNow(Ref<brisol::String> title, Ref<brisol::String> message,
                                    Ref<brisol::String> storeUrl)
{
    UtilixAskForReviewNow(NativeText(title), NativeText(message), NativeText(storeUrl));
}

void UtilixBinding::SetPopoverRect(float x, float y)
{
    UtilixSetPopoverRect(x, y);
}

// Type 2 leaves the choice between camera and album to the user.
void UtilixBinding::PromptForPhoto(float scaleFactor)
{
    PromptForPhotoWithType(scaleFactor, 2);
}

void UtilixBinding::PromptForPhotoWithType(float scaleFactor, int32_t type)
{
    // The scale travels in a call of its own, so it has to be set before the picker is opened.
    UtilixSetScaledImageSize(scaleFactor);
    UtilixPromptForPhoto(type);
}

void UtilixBinding::ResizeImageAtPath(Ref<brisol::String> filePath, float width, float height)
{
    UtilixResizeImageAtPath(NativeText(filePath), width, height);
}

// The native half answers with one text of the form width,height. For "640,480" the comma is at 3,
// so the sides are read from "640" and "480".
OrvexEngine::Vector2 UtilixBinding::GetImageSize(Ref<brisol::String> filePath)
{
    char* native = UtilixGetImageSize(NativeText(filePath));
    // Copied before the buffer is freed. A null answer becomes an empty text, which has no comma
    // and so ends as (0, 0).
    const std::string size = native != nullptr ? native : "";
    // Freeing null does nothing, so no test is needed.
    std::free(native);
    const size_t comma = size.find(',');
    float width = 0.0f;
    float height = 0.0f;
    // The missing comma is tested first, because the later checks count from its position. A
    // second comma, as in "1,2,3", is refused too. If either side fails to parse, both are given
    // up, so a half-read size is not returned.
    if (comma == std::string::npos || size.find(',', comma + 1) != std::string::npos ||
        !ParseSide(size.substr(0, comma), width) || !ParseSide(size.substr(comma + 1), height))
        return OrvexEngine::Vector2(0.0f, 0.0f);
    return OrvexEngine::Vector2(width, height);
}

void UtilixBinding::SaveImageToPhotoAlbum(Ref<brisol::String> filePath)
{
    UtilixSaveImageToPhotoAlbum(NativeText(filePath));
}

void UtilixBinding::SetUrbanAirshipCredentials(Ref<brisol::String> appKey, Ref<brisol::String> appSecret)
{
    UtilixSetPushCredentials(NativeText(appKey), NativeText(appSecret), nullptr);
}

// A null alias converts to nullptr, which makes this the same native call as
// SetUrbanAirshipCredentials.
void UtilixBinding::SetUrbanAirshipCredentialsWithAlias(Ref<brisol::String> appKey,
                                                        Ref<brisol::String> appSecret,
                                                        Ref<brisol::String> alias)
{
    UtilixSetPushCredentials(NativeText(appKey), NativeText(appSecret), NativeText(alias));
}

void UtilixBinding::RegisterForRemoteNotifications(int32_t types)
{
    UtilixRegisterForRemoteNotifications(types);
}

int32_t UtilixBinding::GetEnabledRemoteNotificationTypes()
{
    return UtilixGetEnabledRemoteNotificationTypes();
}

int32_t UtilixBinding::GetBadgeCount()
{
    return UtilixGetBadgeCount();
}

void UtilixBinding::SetBadgeCount(int32_t count)
{
    UtilixSetBadgeCount(count);
}

int32_t UtilixBinding::GetStatusBarOrientation()
{
    return UtilixGetStatusBarOrientation();
}

Ref<brisol::String> UtilixBinding::UniqueDeviceIdentifier()
{
    return TakeNative(UtilixUniqueDeviceIdentifier());
}

Ref<brisol::String> UtilixBinding::UniqueGlobalDeviceIdentifier()
{
    return TakeNative(UtilixUniqueGlobalDeviceIdentifier());
}

Ref<brisol::IEnumerator> UtilixBinding::TakeScreenshot(Ref<brisol::String> fileName)
{
    // The capture is requested only at the end of the frame, once it has been drawn.
    co_yield brisol::New<OrvexEngine::WaitForEndOfFrame>();
    // The file may appear some frames after this call, which is why the loop below looks for it.
    OrvexEngine::Application::CaptureScreenshot(fileName, 0);
    brisol::FrameRef<brisol::String> path = Text(PersistentPath(fileName));
    // The file is looked for before each wait, so one that is already there costs no extra frame.
    // Each null yield lets one frame pass, and 300 of them are about five seconds at 60 frames a
    // second. The routine ends the same way whether the file came or the limit was reached, so a
    // caller that needs to know has to check for the file itself.
    for (int32_t waited = 0; !brisol::File::Exists(path) && waited < kScreenshotWaitFrames; ++waited)
        co_yield nullptr;
}
} // namespace Game
