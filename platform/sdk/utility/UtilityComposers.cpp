// The web page, the composers, the photo picker and the activity overlay.

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilityFiles.h"
#include "platform/sdk/utility/UtilitySheets.h"

#include <filesystem>
#include <string>

namespace utility
{
namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

Sheet MailSheet(const char* toAddress, const char* subject, const char* body, bool isHTML)
{
    Sheet sheet;
    sheet.kind = SheetKind::Mail;
    if (Text(toAddress).find('@') != std::string::npos)
        sheet.recipient = Text(toAddress);
    sheet.subject = Text(subject);
    sheet.body = Text(body);
    sheet.isHTML = isHTML;
    return sheet;
}

void Present(Sheet sheet)
{
    RegisterControl();
    if (!PresentSheet(std::move(sheet)))
        foundation::SystemLog("utility: a view is up already; the request is dropped");
}
} // namespace
} // namespace utility

extern "C"
{
    void UtilixShowWebController(const char* url, bool showControls)
    {
        utility::Sheet sheet;
        sheet.kind = utility::SheetKind::WebPage;
        sheet.url = utility::Text(url);
        sheet.showControls = showControls;
        utility::Present(std::move(sheet));
    }

    bool UtilixIsEmailAvailable()
    {
        return utility::GetDeviceServices().mailAccount;
    }

    bool UtilixIsSMSAvailable()
    {
        return utility::GetDeviceServices().messageComposer;
    }

    void UtilixShowMailComposer(const char* toAddress, const char* subject, const char* body, bool isHTML)
    {
        if (UtilixIsEmailAvailable())
            utility::Present(utility::MailSheet(toAddress, subject, body, isHTML));
    }

    void UtilixShowMailComposerWithAttachment(const char* filePath, const char* mimeType,
                                              const char* fileName, const char* toAddress,
                                              const char* subject, const char* body, bool isHTML)
    {
        if (!UtilixIsEmailAvailable())
            return;
        const std::string path = utility::Text(filePath);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
        {
            foundation::SystemLog("Cannot find attachment at path: %s", path.c_str());
            return;
        }
        utility::Sheet sheet = utility::MailSheet(toAddress, subject, body, isHTML);
        const std::optional<std::string> bytes = utility::ReadFileBytes(path);
        if (bytes && mimeType != nullptr && *mimeType != '\0' && fileName != nullptr && *fileName != '\0')
            sheet.attachment =
                utility::MailAttachment{std::vector<char>(bytes->begin(), bytes->end()), mimeType, fileName};
        utility::Present(std::move(sheet));
    }

    void UtilixShowSMSComposer(const char* body)
    {
        if (!UtilixIsSMSAvailable())
            return;
        utility::Sheet sheet;
        sheet.kind = utility::SheetKind::Message;
        sheet.body = utility::Text(body);
        utility::Present(std::move(sheet));
    }

    void UtilixShowActivityView()
    {
        utility::ShowActivityOverlay({});
    }

    void UtilixShowBezelActivityView(const char* label)
    {
        utility::ShowActivityOverlay({utility::Text(label), "", true});
    }

    void UtilixShowImageActivityView(const char* label, const char* imagePath)
    {
        utility::ShowActivityOverlay({utility::Text(label), utility::Text(imagePath), true});
    }

    void UtilixHideActivityView()
    {
        utility::HideActivityOverlay();
    }

    void UtilixSetPopoverRect(float x, float y)
    {
        utility::SetPopoverAnchor(x, y);
    }

    void UtilixSetScaledImageSize(float scaleFactor)
    {
        utility::SetPickedImageScale(scaleFactor);
    }

    void UtilixPromptForPhoto(int32_t sourceType)
    {
        utility::Sheet sheet;
        // Without a camera every request opens the album.
        const bool camera = utility::GetDeviceServices().camera;
        if (camera && sourceType == static_cast<int32_t>(utility::PhotoSource::Ask))
            sheet.kind = utility::SheetKind::PhotoSource;
        else
        {
            sheet.kind = utility::SheetKind::Picker;
            sheet.source = camera && sourceType == static_cast<int32_t>(utility::PhotoSource::Camera)
                               ? utility::PhotoSource::Camera
                               : utility::PhotoSource::Album;
        }
        utility::Present(std::move(sheet));
    }
}
