#pragma once
// Where native ads go in a list of content: at fixed index paths, and after
// the last fixed one every `repeatingInterval` rows. A fixed row counts the
// ads too: it is the row the ad is to occupy in the finished list. The
// application states positions itself (a client positioning) or asks for the
// ones its ad unit has on the ad server (a server positioning, whose own
// positions are not used). Main thread only.

#include "publisher/AdnexaSDK/MPIndexPath.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace adnexa
{
class MPAdPositioning
{
public:
    virtual ~MPAdPositioning() = default;

    // In the order they were added, each once.
    const std::vector<MPIndexPath>& fixedPositions() const { return m_FixedPositions; }
    // 0 and 1 mean no repetition.
    uint64_t repeatingInterval() const { return m_RepeatingInterval; }
    virtual bool isServerPositioning() const = 0;
    // A new positioning of the same kind with the same positions.
    virtual std::shared_ptr<MPAdPositioning> copy() const = 0;

protected:
    std::vector<MPIndexPath> m_FixedPositions;
    // The same paths, to refuse a repeat without walking the list: a served
    // answer may hold hundreds of thousands.
    std::set<MPIndexPath> m_FixedPositionSet;
    uint64_t m_RepeatingInterval = 0;
};

class MPClientAdPositioning : public MPAdPositioning
{
public:
    static std::shared_ptr<MPClientAdPositioning> positioning();

    // A path already there is not added again.
    void addFixedIndexPath(const MPIndexPath& path);
    // An interval of 0 or 1 leaves the interval as it is, with a warning.
    void enableRepeatingPositionsWithInterval(uint64_t interval);

    bool isServerPositioning() const override { return false; }
    std::shared_ptr<MPAdPositioning> copy() const override;
};

class MPServerAdPositioning : public MPAdPositioning
{
public:
    static std::shared_ptr<MPServerAdPositioning> positioning();

    bool isServerPositioning() const override { return true; }
    std::shared_ptr<MPAdPositioning> copy() const override;
};
} // namespace adnexa
