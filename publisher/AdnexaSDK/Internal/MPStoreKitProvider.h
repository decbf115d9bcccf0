#pragma once
// Whether the platform offers the in-app store sheet, and a new one: from
// system version 7.0 on a sheet that does not rotate, before it the plain one.

#include "platform/foundation/StoreSheet.h"

#include <memory>

namespace adnexa
{
// A store sheet that keeps the interface's orientation while it is up.
class MPiOS7SafeStoreProductViewController : public foundation::StoreSheet
{
public:
    bool ShouldAutorotate() override { return false; }
};

class MPStoreKitProvider
{
public:
    static bool deviceHasStoreKit();
    // Not yet loaded.
    static std::shared_ptr<foundation::StoreSheet> buildController();
};
} // namespace adnexa
