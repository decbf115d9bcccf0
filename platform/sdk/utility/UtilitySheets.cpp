/*
 * Keeps one modal sheet, and the overlay, album and device settings beside it, in a single static
 * object reached through State(). PresentSheet and DismissSheet form a pair: the first begins a
 * modal pause and the second ends it, while ReplaceSheet swaps only the content and leaves the
 * pause and the controller alone. The getters return copies, except GetAlbum, whose reference
 * follows later additions.
 */
#include "platform/sdk/utility/UtilitySheets.h"

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/ViewTree.h"
#include "platform/sdk/utility/UtilityDevice.h"
#include "platform/sdk/utility/UtilityPrompts.h"
#include "platform/sdk/utility/UtilityReview.h"

#include <memory>
#include <utility>

namespace utility
{
namespace
{
struct ShownSheet
{
    Sheet sheet;
    std::shared_ptr<foundation::ViewController> controller;
    // Empty when the sheet went up without a presenter, because there was no root controller or it
    // was already presenting something.
    std::weak_ptr<foundation::ViewController> presenter;
};

struct SheetState
{
    std::optional<ShownSheet> shown;
    DeviceServices services;
    std::optional<ActivityOverlay> overlay;
    std::vector<std::string> album;
    float pickedImageScale = 1.0f;
    PopoverAnchor anchor;
};

SheetState& State()
{
    static SheetState state;
    return state;
}
} // namespace

void SetDeviceServices(const DeviceServices& services)
{
    State().services = services;
}

DeviceServices GetDeviceServices()
{
    return State().services;
}

std::optional<Sheet> GetShownSheet()
{
    if (!State().shown)
        return std::nullopt;
    return State().shown->sheet;
}

bool PresentSheet(Sheet sheet)
{
    if (State().shown)
        return false;
    ShownSheet shown{std::move(sheet), std::make_shared<foundation::ViewController>(), {}};
    if (std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
        root != nullptr && root->presentedViewController == nullptr)
    {
        root->presentedViewController = shown.controller;
        shown.presenter = root;
    }
    State().shown = std::move(shown);
    foundation::BeginModalPause();
    return true;
}

bool ReplaceSheet(Sheet sheet)
{
    if (!State().shown)
        return false;
    State().shown->sheet = std::move(sheet);
    return true;
}

std::optional<Sheet> DismissSheet()
{
    if (!State().shown)
        return std::nullopt;
    // Moved out before the reset, since the closed sheet is still needed for the presenter check
    // and the return value.
    ShownSheet closing = std::move(*State().shown);
    State().shown.reset();
    // The presenter is cleared only if it still shows this sheet's controller, so another one put
    // in its place since then stays presented.
    if (std::shared_ptr<foundation::ViewController> presenter = closing.presenter.lock();
        presenter != nullptr && presenter->presentedViewController == closing.controller)
        presenter->presentedViewController = nullptr;
    foundation::EndModalPause();
    return std::move(closing.sheet);
}

void ShowActivityOverlay(ActivityOverlay overlay)
{
    State().overlay = std::move(overlay);
}

void HideActivityOverlay()
{
    State().overlay.reset();
}

std::optional<ActivityOverlay> GetActivityOverlay()
{
    return State().overlay;
}

const std::vector<std::string>& GetAlbum()
{
    return State().album;
}

void AddToAlbum(const std::string& path)
{
    State().album.push_back(path);
}

void SetPickedImageScale(float scale)
{
    State().pickedImageScale = scale;
}

float GetPickedImageScale()
{
    return State().pickedImageScale;
}

void SetPopoverAnchor(float x, float y)
{
    State().anchor = {x, y, 10.0f, 10.0f};
}

PopoverAnchor GetPopoverAnchor()
{
    return State().anchor;
}

void Reset()
{
    // Must come before the state is replaced: a sheet still up would otherwise vanish without its
    // EndModalPause.
    DismissSheet();
    State() = SheetState{};
    ResetReviewPrompt();
    ResetPromptColours();
    ResetDeviceState();
    // Alerts of this stand-in end their pauses as they are taken away.
    foundation::ResetAlerts();
}
} // namespace utility
