#pragma once
// Where the referral store's events go: the publisher's analytics client,
// which lives in a library of its own. The program that links both hands
// the client's event call in here; until then (and without a client) store
// events are dropped, as the store does when no analytics client exists.

#include <functional>
#include <map>
#include <string>

namespace referralstore
{
using VKRStoreEventContext = std::map<std::string, std::string>;
using VKRStoreEventClient = std::function<void(const std::string& eventName, const VKRStoreEventContext& context)>;

// Main thread. An empty function removes the client.
void SetStoreAnalyticsClient(VKRStoreEventClient client);
const VKRStoreEventClient& GetStoreAnalyticsClient();
} // namespace referralstore
