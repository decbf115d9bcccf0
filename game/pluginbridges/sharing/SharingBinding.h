#pragma once

// SharingBinding: opens the system's share sheet with a list of items (texts,
// web links, files and pictures: the native half, platform/sdk/sharing, tells
// them apart) through the sharing plugin. How the user left the sheet comes
// back through SharingManager's events. Only the phone player (platform
// value 8) has the plugin: anywhere else nothing happens.

#include "platform/brisol/Array.h"
#include "platform/brisol/String.h"

namespace Game
{
using brisol::Ref;

class SharingBinding
{
public:
    // Items and the system activities the sheet must not offer, both arrays
    // of strings; the exclusions must not be null.
    static void ShareItems(Ref<brisol::Array> items, Ref<brisol::Array> excludedActivityTypes);
    static void ShareItemsNoExclusions(Ref<brisol::Array> items);
    // The native half's entry point: the items' JSON text and the
    // exclusions' JSON text or null.
    static void NativeShareItems(Ref<brisol::String> itemsJson, Ref<brisol::String> excludedActivityTypesJson);
};
} // namespace Game
