/*
 * Builds the table of native functions once, by letting each family write its rows into one shared
 * table, and then lends it out by reference.
 */
#include "publisher/bridges/AnalyticsBridgeRows.h"
#include "publisher/bridges/BridgeRows.h"
#include "publisher/bridges/ReferralStoreBridgeRows.h"

namespace publisher
{
const PublisherBridgeTable& NativePublisherBridgeTable()
{
    static const PublisherBridgeTable table = []
    {
        // The braces value-initialise the rows before any family writes, so none starts out
        // indeterminate.
        PublisherBridgeTable rows{};
        FillAdBridgeRows(rows);
        FillAnalyticsBridgeRows(rows);
        FillSharingBridgeRows(rows);
        FillReferralStoreBridgeRows(rows);
        FillDeviceBridgeRows(rows);
        return rows;
    }();
    return table;
}
} // namespace publisher
