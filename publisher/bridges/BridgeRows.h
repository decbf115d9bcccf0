#pragma once
// Each family of the bridge table fills its own rows with its native
// functions (NativePublisherBridges.cpp puts the families together).

#include "publisher/bridges/PublisherBridges.h"

namespace publisher
{
// The AdBridge* rows, over AdnexaManager and the ad library's facade.
void FillAdBridgeRows(PublisherBridgeTable& table);
// The SharingBridge* rows, over SorvelSharingManager and the device.
void FillSharingBridgeRows(PublisherBridgeTable& table);
// The device helpers, over the device profile and the main bundle.
void FillDeviceBridgeRows(PublisherBridgeTable& table);
} // namespace publisher
