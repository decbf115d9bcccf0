/*
 * Creates and copies the client and server kinds of ad positioning; the client kind also collects
 * the application's own positions.
 */
#include "publisher/AdnexaSDK/MPAdPositioning.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"


namespace adnexa
{
std::shared_ptr<MPClientAdPositioning> MPClientAdPositioning::positioning()
{
    return std::make_shared<MPClientAdPositioning>();
}

void MPClientAdPositioning::addFixedIndexPath(const MPIndexPath& path)
{
    // insert reports whether the path was new, so adding A, B, A leaves the list A, B. The set and
    // the list must change together.
    if (m_FixedPositionSet.insert(path).second)
        m_FixedPositions.push_back(path);
}

void MPClientAdPositioning::enableRepeatingPositionsWithInterval(uint64_t interval)
{
    // After an accepted 5, a call with 1 leaves 5 in force.
    if (interval > 1)
        m_RepeatingInterval = interval;
    else
        MPLogWarnFormat("Repeating positions will not be enabled: the provided interval must be greater than 1.");
}

std::shared_ptr<MPAdPositioning> MPClientAdPositioning::copy() const
{
    // Copying through the concrete type keeps the kind; list, set and interval are duplicated, so
    // later additions to one object do not reach the other.
    return std::make_shared<MPClientAdPositioning>(*this);
}

std::shared_ptr<MPServerAdPositioning> MPServerAdPositioning::positioning()
{
    return std::make_shared<MPServerAdPositioning>();
}

std::shared_ptr<MPAdPositioning> MPServerAdPositioning::copy() const
{
    return std::make_shared<MPServerAdPositioning>(*this);
}
} // namespace adnexa
