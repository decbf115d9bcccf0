#include "publisher/bridges/BridgeRows.h"
#include "publisher/bridges/LeastBridgeRows.h"

namespace publisher
{
const PublisherBridgeTable& NativePublisherBridgeTable()
{
    static const PublisherBridgeTable table = []
    {
        PublisherBridgeTable rows{};
        FillAdBridgeRows(rows);
        FillLeastAnalyticsBridgeRows(rows);
        FillSharingBridgeRows(rows);
        FillLeastReferralStoreBridgeRows(rows);
        FillDeviceBridgeRows(rows);
        return rows;
    }();
    return table;
}
} // namespace publisher
