/*
 * Supplies the camera code with three answers: how many displays there are, how large a display's
 * surface is and whether it is active. They are worked out at each call from the platform's screen
 * list, the shell's availability callback and the display records in the player state, so nothing
 * here needs refreshing when screens change.
 */
#include "Runtime/Player/CameraDisplayQueries.h"

#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Player/PlayerState.h"

#include "platform/foundation/Screen.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
// The platform's screens the shell has a connection for (the main one
// always counts).
int ConnectedDisplayCount()
{
    const auto available = GetPlayerState().shell.isDisplayAvailable;
    if (available == nullptr)
        return 1;
    int count = 0;
    for (const std::shared_ptr<foundation::Screen>& screen : foundation::GetScreens())
        if (available(screen.get()))
            ++count;
    // With three screens listed and none accepted by the shell, the answer is still 1.
    return std::max(count, 1);
}

// The surface of a display the shell activated; none before that.
const DisplayRecord* ActivatedDisplay(int display)
{
    const PlayerState& state = GetPlayerState();
    // The record table has a fixed size and the screen list varies, so the index must lie within
    // both.
    if (display < 0 || display >= static_cast<int>(std::size(state.displays)) ||
        display >= static_cast<int>(foundation::GetScreens().size()))
        return nullptr;
    const DisplayRecord& record = state.displays[display];
    return record.renderingWidth > 0 && record.renderingHeight > 0 ? &record : nullptr;
}

bool DisplaySurfaceSize(int display, int* width, int* height)
{
    const DisplayRecord* record = ActivatedDisplay(display);
    // On false the caller's width and height are left as they were.
    if (record == nullptr)
        return false;
    *width = record->renderingWidth;
    *height = record->renderingHeight;
    return true;
}

bool DisplayActive(int display)
{
    // Display 0 is active even before it has a size, so an active display can still have no
    // surface size to report.
    return display == 0 || ActivatedDisplay(display) != nullptr;
}
} // namespace

void InstallCameraDisplayQueries()
{
    DisplayQueries queries;
    queries.displayCount = &ConnectedDisplayCount;
    queries.surfaceSize = &DisplaySurfaceSize;
    queries.isActive = &DisplayActive;
    SetDisplayQueries(queries);
}
