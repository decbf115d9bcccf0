/*
 * Keeps one client for the whole process, built empty on first use, so setting a client replaces
 * the earlier one.
 */
#include "publisher/referralstore/VKRStoreAnalytics.h"

namespace referralstore
{
namespace
{
VKRStoreEventClient& Client()
{
    static VKRStoreEventClient client;
    return client;
}
} // namespace

void SetStoreAnalyticsClient(VKRStoreEventClient client)
{
    Client() = std::move(client);
}

const VKRStoreEventClient& GetStoreAnalyticsClient()
{
    return Client();
}
} // namespace referralstore
