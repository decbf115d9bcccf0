#pragma once
// The referral store's settings, from the main bundle's Info file
// (content/Info.txt): the publisher's API host (configuration requests) and
// content-delivery host (store pages), and the store's client id and
// secret. All are empty in the shipped game, and none is ever logged. With
// an empty host the addresses built on it are empty, and nothing is sent to
// them.

#include <string>

namespace referralstore
{
struct VKRReferralStoreSettings
{
    std::string apiHost;
    std::string contentHost;
    std::string clientId;
    std::string clientSecret;

    static VKRReferralStoreSettings Current();

    // "https://<api host>/mobilenetwork/referralstore/v1/config".
    std::string configurationUrl() const;
    // "https://<content host>/mobilenetwork/referralstore/bootstrap/".
    std::string bootstrapUrl() const;
    // "http://<content host>/mobilenetwork/referralstore/default_store/".
    std::string defaultStoreUrl() const;
};
} // namespace referralstore
