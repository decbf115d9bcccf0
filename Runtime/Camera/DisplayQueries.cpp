/*
 * Answers display questions through the installed function table, copied whole by
 * SetDisplayQueries, with defaults for the entries left null.
 */
#include "Runtime/Camera/DisplayQueries.h"

namespace
{
DisplayQueries g_Queries;
}

void SetDisplayQueries(const DisplayQueries& queries)
{
    g_Queries = queries;
}

int GetConnectedDisplayCount()
{
    return g_Queries.displayCount != nullptr ? g_Queries.displayCount() : 1;
}

bool GetDisplaySurfaceSize(int display, int& width, int& height)
{
    if (display == 0 || g_Queries.surfaceSize == nullptr)
        return false;
    // Locals keep the caller's values unchanged when the query fails.
    int w = 0;
    int h = 0;
    if (!g_Queries.surfaceSize(display, &w, &h))
        return false;
    width = w;
    height = h;
    return true;
}

bool IsDisplayActive(int display)
{
    if (g_Queries.isActive != nullptr)
        return g_Queries.isActive(display);
    return display == 0;
}
