/*
 * Shows a pretend share sheet and reports how it ended. SharingShareItems reads the JSON lists,
 * classifies the items, records the one sheet under a mutex and then pauses the player. A later
 * control line, choose or cancel, goes through CloseSheet, which clears the record, detaches the
 * controller and ends the pause before the message is sent. Reset closes the sheet the same way
 * but sends nothing.
 */
#include "platform/sdk/sharing/Sharing.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

namespace sharing
{
namespace
{
// The presenter is held weakly, so an open sheet does not keep the root controller alive; it stays
// empty when the sheet had nothing to be presented from.
struct ShownSheet
{
    Sheet sheet;
    std::shared_ptr<foundation::ViewController> controller;
    std::weak_ptr<foundation::ViewController> presenter;
};

std::mutex& SheetMutex()
{
    static std::mutex mutex;
    return mutex;
}

// To be touched only with SheetMutex held. An engaged value means that a sheet is up.
std::optional<ShownSheet>& Shown()
{
    static std::optional<ShownSheet> shown;
    return shown;
}

// The formats the system's image loader reads, by their first bytes.
bool HoldsImage(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<char, 8> head{};
    file.read(head.data(), head.size());
    // Only the bytes really read are compared, so a file that is short or cannot be opened does
    // not match on the zeros `head` was filled with.
    const std::string_view bytes(head.data(), static_cast<size_t>(file.gcount()));
    // The signatures with a zero byte inside need their lengths spelled out; read as a plain C
    // string, "MM\0*" would shrink to "MM".
    constexpr std::string_view kSignatures[] = {
        std::string_view("\x89PNG\r\n\x1a\n", 8), std::string_view("\xff\xd8\xff", 3), "GIF87a", "GIF89a", "BM",
        std::string_view("II*\0", 4), std::string_view("MM\0*", 4)};
    return std::any_of(std::begin(kSignatures), std::end(kSignatures),
                       [&](std::string_view signature) { return bytes.starts_with(signature); });
}

std::vector<std::string> ReadStrings(const char* json)
{
    std::vector<std::string> strings;
    if (json == nullptr)
        return strings;
    const std::optional<foundation::Value> value = foundation::ReadJson(json);
    // Points into `value`, which has to live until the loop is done. JSON that is not an array
    // ends up as an empty list, and ["a", 3, "b"] gives "a" and "b".
    const foundation::Array* array = value ? value->As<foundation::Array>() : nullptr;
    if (array == nullptr)
        return strings;
    for (const foundation::Value& entry : *array)
        if (const std::string* text = entry.As<std::string>())
            strings.push_back(*text);
    return strings;
}

bool SheetAvailable()
{
    return foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "6.0");
}

// Takes the sheet off the screen and resumes the player; false when none was up.
bool CloseSheet(const std::string* activity)
{
    // The record is moved out under the lock and worked on after it is released, so the pause hook
    // runs without the mutex held.
    std::optional<ShownSheet> closing;
    {
        std::lock_guard<std::mutex> lock(SheetMutex());
        if (!Shown())
            return false;
        const std::vector<std::string>& excluded = Shown()->sheet.excludedActivityTypes;
        // A null activity (cancel or Reset) skips this test. An empty or excluded activity is
        // refused with the sheet left up, so the user can still choose another.
        if (activity != nullptr &&
            (activity->empty() || std::find(excluded.begin(), excluded.end(), *activity) != excluded.end()))
            return false;
        closing = std::move(Shown());
        // Moving from an optional leaves it engaged; without the reset the next request would be
        // dropped as if a sheet were still up.
        Shown().reset();
    }
    // The presenter may be gone or may show something else by now, so the link is cut only if it
    // still leads to this sheet's controller.
    if (std::shared_ptr<foundation::ViewController> presenter = closing->presenter.lock();
        presenter != nullptr && presenter->presentedViewController == closing->controller)
        presenter->presentedViewController = nullptr;
    foundation::EndModalPause();
    return true;
}

bool Control(std::string_view verb, std::string_view arguments)
{
    if (verb == "choose")
    {
        const std::string activity(arguments);
        if (!CloseSheet(&activity))
            return false;
        foundation::SendEngineMessage(kReceiver, "sharingFinishedWithActivityType", activity);
        return true;
    }
    if (verb == "cancel" && arguments.empty())
    {
        if (!CloseSheet(nullptr))
            return false;
        foundation::SendEngineMessage(kReceiver, "sharingCancelled", "");
        return true;
    }
    return false;
}
} // namespace

Item ClassifyItem(const std::string& text)
{
    if (text.starts_with("/"))
    {
        std::error_code error;
        // The error_code form does not throw; a path that cannot be checked counts as not there.
        // "/no/such/file" thus falls through and is shared as text.
        if (std::filesystem::exists(text, error))
            return {HoldsImage(text) ? ItemKind::Picture : ItemKind::FileLink, text};
    }
    if (text.starts_with("http"))
        return {ItemKind::WebLink, text};
    return {ItemKind::Text, text};
}

std::optional<Sheet> GetShownSheet()
{
    std::lock_guard<std::mutex> lock(SheetMutex());
    if (!Shown())
        return std::nullopt;
    return Shown()->sheet;
}

void Reset()
{
    CloseSheet(nullptr);
}
} // namespace sharing

extern "C"
{
    void SharingShareItems(const char* itemsJson, const char* excludedActivityTypesJson)
    {
        // Registered before the version test, so the control is known even where no sheet can
        // open.
        foundation::RegisterStandInControl(sharing::kControlName, &sharing::Control);
        if (!sharing::SheetAvailable())
        {
            foundation::SystemLog("sharing is disabled: the system has no share sheet");
            return;
        }
        sharing::ShownSheet shown;
        for (const std::string& text : sharing::ReadStrings(itemsJson))
            shown.sheet.items.push_back(sharing::ClassifyItem(text));
        shown.sheet.excludedActivityTypes = sharing::ReadStrings(excludedActivityTypesJson);
        {
            std::lock_guard<std::mutex> lock(sharing::SheetMutex());
            if (sharing::Shown())
            {
                foundation::SystemLog("sharing: a share sheet is up already; the request is dropped");
                return;
            }
            shown.controller = std::make_shared<foundation::ViewController>();
            // When there is no root, or it already presents something, the sheet is still recorded
            // and still pauses the player, just without a presenter.
            if (std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
                root != nullptr && root->presentedViewController == nullptr)
            {
                root->presentedViewController = shown.controller;
                shown.presenter = root;
            }
            sharing::Shown() = std::move(shown);
        }
        // Reached only by a request that recorded its sheet, so this pause is matched by the one
        // EndModalPause in CloseSheet. A dropped request must not get here.
        foundation::BeginModalPause();
    }
}
