// The control "utility": what a user does to the stand-in's views (Utility.h
// lists the verbs).

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/sdk/utility/Utility.h"
#include "platform/sdk/utility/UtilityFiles.h"
#include "platform/sdk/utility/UtilityReview.h"
#include "platform/sdk/utility/UtilitySheets.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

namespace utility
{
namespace
{
constexpr std::string_view kTakePhoto = "Take Photo";
constexpr std::string_view kChooseExisting = "Choose Existing Photo";
constexpr std::string_view kCancel = "Cancel";

void Send(const char* method, const std::string& text = "")
{
    foundation::SendEngineMessage(kReceiver, method, text);
}

bool Fill(std::string_view arguments)
{
    const size_t space = arguments.find(' ');
    const std::string_view number = arguments.substr(0, space);
    size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        return false;
    const std::string text(space == std::string_view::npos ? std::string_view()
                                                           : arguments.substr(space + 1));
    return foundation::FillAlertField(index, text);
}

bool Close(std::string_view result)
{
    const std::optional<Sheet> shown = GetShownSheet();
    if (!shown)
        return false;
    const char* resultMessage = nullptr;
    if (shown->kind == SheetKind::Mail)
    {
        if (result != "Cancelled" && result != "Saved" && result != "Sent" && result != "Failed")
            return false;
        resultMessage = "mailComposerFinishedWithResult";
    }
    else if (shown->kind == SheetKind::Message)
    {
        if (result != "Cancelled" && result != "Sent" && result != "Failed")
            return false;
        resultMessage = "smsComposerFinishedWithResult";
    }
    else if (shown->kind != SheetKind::WebPage || !result.empty())
        return false;
    DismissSheet();
    Send("dismissingViewController");
    if (resultMessage != nullptr)
        Send(resultMessage, std::string(result));
    return true;
}

bool Choose(std::string_view title)
{
    const std::optional<Sheet> shown = GetShownSheet();
    if (!shown || shown->kind != SheetKind::PhotoSource)
        return false;
    if (title == kCancel)
    {
        DismissSheet();
        Send("imagePickerDidCancel");
        return true;
    }
    if (title != kTakePhoto && title != kChooseExisting)
        return false;
    // The picker takes the source sheet's place: the pause goes on.
    Sheet picker;
    picker.kind = SheetKind::Picker;
    picker.source = title == kTakePhoto ? PhotoSource::Camera : PhotoSource::Album;
    return ReplaceSheet(std::move(picker));
}

std::optional<foundation::RgbaImage> Scaled(foundation::RgbaImage picture)
{
    const float scale = GetPickedImageScale();
    if (scale == 1.0f)
        return picture;
    const double width = std::round(static_cast<double>(picture.width) * scale);
    const double height = std::round(static_cast<double>(picture.height) * scale);
    if (!(width >= 1.0 && height >= 1.0 && width <= foundation::kMaxImageSide &&
          height <= foundation::kMaxImageSide))
        return std::nullopt;
    foundation::RgbaImage scaled;
    if (!foundation::ResizeRgba(picture, static_cast<int32_t>(width), static_cast<int32_t>(height), scaled))
        return std::nullopt;
    return scaled;
}

bool Pick(std::string_view path)
{
    const std::optional<Sheet> shown = GetShownSheet();
    if (!shown || shown->kind != SheetKind::Picker)
        return false;
    std::optional<foundation::RgbaImage> picture = ReadPicture(std::string(path));
    if (picture)
        picture = Scaled(std::move(*picture));
    const std::string documents =
        foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    if (!picture || documents.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(documents, error);
    const std::string saved = documents + "/" + NewIdentifier() + ".png";
    if (!WritePicture(saved, *picture))
        return false;
    DismissSheet();
    Send("dismissingViewController");
    Send("imageSavedToDocuments", saved);
    return true;
}

bool Cancel()
{
    const std::optional<Sheet> shown = GetShownSheet();
    if (!shown)
        return false;
    if (shown->kind == SheetKind::PhotoSource)
        return Choose(kCancel);
    if (shown->kind != SheetKind::Picker)
        return false;
    DismissSheet();
    Send("dismissingViewController");
    Send("imagePickerDidCancel");
    return true;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    if (verb == "press")
        return foundation::PressAlertButton(std::string(arguments));
    if (verb == "fill")
        return Fill(arguments);
    if (verb == "close")
        return Close(arguments);
    if (verb == "choose")
        return Choose(arguments);
    if (verb == "pick")
        return Pick(arguments);
    if (verb == "cancel" && arguments.empty())
        return Cancel();
    if (verb == "review")
        return PressReviewButton(std::string(arguments));
    return false;
}
} // namespace

void RegisterControl()
{
    foundation::RegisterStandInControl(kControlName, &Control);
}
} // namespace utility
