/*
 * Keeps one screen name and one request count for the whole process, each built on first use.
 */
#include "game/common/PlatformScreens.h"

namespace Game::PlatformScreens
{
namespace
{
std::string& CurrentName()
{
    static std::string name;
    return name;
}

int32_t& RequestCount()
{
    static int32_t count = 0;
    return count;
}
} // namespace

void SetCurrentScreenName(const std::string& name)
{
    CurrentName() = name;
}

// The reference stays bound to the stored name, so a later set shows through it.
const std::string& GetCurrentScreenName()
{
    return CurrentName();
}

void ShowReferralStore()
{
    ++RequestCount();
}

int32_t ReferralStoreRequests()
{
    return RequestCount();
}
} // namespace Game::PlatformScreens
