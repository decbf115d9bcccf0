#pragma once

// The publisher bridge rows the platform facade calls, counted while an
// instance lives: the referral store, the activity indicator and the vendor
// identifier (a test sets its answer); the other rows stay as they were.

#include "publisher/bridges/PublisherBridges.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

class CountedBridgeRows
{
public:
    CountedBridgeRows()
    {
        State() = {};
        publisher::PublisherBridgeTable rows = publisher::NativePublisherBridgeTable();
        rows.ReferralStoreBridgeShow = [] { ++State().referralStoreShows; };
        rows.ReferralStoreBridgeIsOpen = [] { return State().referralStoreOpen ? 1 : 0; };
        rows.SharingBridgeShowActivityIndicator = [] { ++State().indicatorShows; };
        rows.SharingBridgeHideActivityIndicator = [] { ++State().indicatorHides; };
        rows.SharingBridgeGetVendorIdentifier = []() -> char*
        {
            ++State().vendorQueries;
            return State().vendorIdentifier ? strdup(State().vendorIdentifier->c_str()) : nullptr;
        };
        m_Saved = publisher::SwapPublisherBridgeTable(rows);
    }
    ~CountedBridgeRows() { publisher::SwapPublisherBridgeTable(m_Saved); }
    CountedBridgeRows(const CountedBridgeRows&) = delete;
    CountedBridgeRows& operator=(const CountedBridgeRows&) = delete;

    struct Counts
    {
        int referralStoreShows = 0;
        bool referralStoreOpen = false;
        int indicatorShows = 0;
        int indicatorHides = 0;
        int vendorQueries = 0;
        std::optional<std::string> vendorIdentifier;
    };
    static Counts& State()
    {
        static Counts counts;
        return counts;
    }

private:
    publisher::PublisherBridgeTable m_Saved;
};
