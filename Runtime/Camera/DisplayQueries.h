#pragma once

// What cameras and the render manager ask about the displays the shell
// drives. The player installs the answers; without them there is one display,
// display 0, always active, whose size is the screen manager's.
struct DisplayQueries
{
    int (*displayCount)() = nullptr;
    // False for a display that does not exist or has no surface yet.
    bool (*surfaceSize)(int display, int* width, int* height) = nullptr;
    bool (*isActive)(int display) = nullptr;
};
void SetDisplayQueries(const DisplayQueries& queries);

// The number of connected displays.
int GetConnectedDisplayCount();
// The rendering surface's size of a display other than 0; false when the
// display has none (display 0 uses the screen manager's size).
bool GetDisplaySurfaceSize(int display, int& width, int& height);
bool IsDisplayActive(int display);
