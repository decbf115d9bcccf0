#pragma once
// The referral-store rows of the bridge table and the manager behind them:
// ReferralStoreBridgeShow opens the publisher's store over the game (the
// player pauses until it closes), ReferralStoreBridgeIsOpen answers whether
// it is open. A show while the store is open is ignored, so one close always
// resumes the game. Closing posts "UpdateIpodMusicIsOn" to "GameController".
//
// The control "referralstore" drives the open store the way a player would:
//   close        presses the close button
//   tap URL      the page navigates to URL (a bridge link, a store page or
//                any other address), through the store's page bridge
// Both are refused while no store is open.

#include "publisher/bridges/PublisherBridges.h"

#include <memory>

namespace referralstore
{
class VKRReferralStoreViewController;
}

namespace publisher
{
inline constexpr const char* kReferralStoreControlName = "referralstore";

// Sets the table's ReferralStoreBridgeShow and ReferralStoreBridgeIsOpen.
void FillReferralStoreBridgeRows(PublisherBridgeTable& table);

class ReferralStoreManager
{
public:
    static ReferralStoreManager& sharedManager();
    static bool isStoreOpen();

    void show();
    void referralStoreViewControllerDidFinish(referralstore::VKRReferralStoreViewController& store);

    // The store on screen, or null.
    const std::shared_ptr<referralstore::VKRReferralStoreViewController>& openStore() const { return m_OpenStore; }

private:
    class Presenter;
    ReferralStoreManager();

    std::shared_ptr<Presenter> m_Presenter;
    // What the modal presentation holds while the store is up.
    std::shared_ptr<referralstore::VKRReferralStoreViewController> m_OpenStore;
};
} // namespace publisher
