#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"
#include "publisher/AdnexaSDK/Internal/MPSessionTracker.h"

namespace adnexa
{
void MPStartAdLibrary()
{
    MPClassRegistry& registry = MPClassRegistry::shared();
    registry.registerClass<MPFacebookKeywordProvider>("MPFacebookKeywordProvider");
    MPSessionTracker::load();
}
} // namespace adnexa
