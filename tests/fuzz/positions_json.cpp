// The ad server's positions answer read from arbitrary bytes, and the wanted
// ad positions made of what it gives: a reading either fails with one of its
// three codes and an empty positioning, or holds a usable interval or fixed
// positions, whose wanted rows ascend in every section. Walking the wanted
// insertions and moving sections cost no more than the sections that hold
// positions, however far apart their numbers lie.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPNativePositionResponseDeserializer.h"
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    adnexa::ErrorValue error;
    const auto positioning =
        adnexa::MPNativePositionResponseDeserializer::deserializer().clientPositioningForData(body, &error);
    if (!positioning)
        std::abort();
    const uint64_t interval = positioning->repeatingInterval();
    const auto& fixed = positioning->fixedPositions();
    if (!error.domain.empty())
    {
        if (error.code < 0 || error.code > 2 || !fixed.empty() || interval != 0)
            std::abort();
        return 0;
    }
    if (interval == 1 || interval > 65536 || (fixed.empty() && interval == 0))
        std::abort();
    if (std::set<adnexa::MPIndexPath>(fixed.begin(), fixed.end()).size() != fixed.size())
        std::abort();

    adnexa::MPStreamAdPlacementData placement(positioning);
    std::set<uint64_t> sections;
    for (const adnexa::MPIndexPath& path : fixed)
        sections.insert(path.section);
    sections.insert(0);
    for (const uint64_t section : sections)
    {
        const auto& wanted = placement.desiredOriginalPositionsInSection(section);
        if (!std::is_sorted(wanted.begin(), wanted.end()))
            std::abort();
    }

    size_t wantedCount = 0;
    for (const uint64_t section : sections)
        wantedCount += placement.desiredInsertionPositionsInSection(section).size();
    size_t walked = 0;
    for (auto next = placement.nextAdInsertionIndexPathForAdjustedIndexPath({0, 0});
         next && next->row != UINT64_MAX;
         next = placement.nextAdInsertionIndexPathForAdjustedIndexPath({next->section, next->row + 1}))
    {
        if (++walked > wantedCount)
            std::abort();
    }
    placement.insertSections({1});
    placement.deleteSections({0});
    return 0;
}
