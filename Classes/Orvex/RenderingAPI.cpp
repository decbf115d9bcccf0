#include "Classes/Orvex/RenderingAPI.h"

#include <atomic>

namespace
{
std::atomic<int> g_SelectedAPI{kOrvexRenderingAPINone};
} // namespace

int GetShellRenderingAPI()
{
    return g_SelectedAPI.load();
}

void SetShellRenderingAPI(int api)
{
    g_SelectedAPI.store(api);
}
