#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"

namespace adnexa
{
void MPStartAdLibrary()
{
    MPClassRegistry& registry = MPClassRegistry::shared();
    registry.registerClass<MPFacebookKeywordProvider>("MPFacebookKeywordProvider");
}
} // namespace adnexa
