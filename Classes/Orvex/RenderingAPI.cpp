#include "Classes/Orvex/RenderingAPI.h"

#include <atomic>

namespace
{
std::atomic<int> g_SelectedAPI{kOrvexRenderingAPINone};
} // namespace

int OrvexSelectedRenderingAPI()
{
    return g_SelectedAPI.load();
}

void SetOrvexSelectedRenderingAPI(int api)
{
    g_SelectedAPI.store(api);
}
