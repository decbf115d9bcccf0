#pragma once
// The bookkeeping behind placing native ads in a sectioned list: where ads
// are wanted, where they stand, and the translation between original paths
// (content items only, as the application counts them) and adjusted paths
// (content and ads, as the list view shows them). An ad at original (s, r)
// stands just before content item r of section s; one at r equal to the
// section's count stands after the last item and is not shown.
//
// Per section it keeps ascending arrays: the wanted ads' original paths and
// the adjusted paths they would be inserted at now (parallel), and the placed
// ads' original and adjusted paths with their data (parallel). Reading a
// section's array creates it empty, and the section key counts from then on.
// Nothing checks a path against the content's counts. Main thread only.

#include "publisher/AdnexaSDK/MPAdPositioning.h"
#include "publisher/AdnexaSDK/MPIndexPath.h"
#include "publisher/AdnexaSDK/MPNativeAdData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace adnexa
{
// A range of rows: location <= row < location + length.
struct MPRowRange
{
    uint64_t location = 0;
    uint64_t length = 0;
};

class MPStreamAdPlacementData
{
public:
    // Null: nothing is wanted.
    explicit MPStreamAdPlacementData(const std::shared_ptr<const MPAdPositioning>& positioning);

    uint64_t adjustedNumberOfItemsInSection(uint64_t numberOfItems, uint64_t section);
    // A null path, or one whose row is kMPNotFound, comes back unchanged.
    std::optional<MPIndexPath> adjustedIndexPathForOriginalIndexPath(const std::optional<MPIndexPath>& path);
    // As above; null for the path of a placed ad.
    std::optional<MPIndexPath> originalIndexPathForAdjustedIndexPath(const std::optional<MPIndexPath>& path);
    // The first wanted insertion path at or after `path`, in its section or a
    // later one.
    std::optional<MPIndexPath> nextAdInsertionIndexPathForAdjustedIndexPath(const MPIndexPath& path);
    // The last wanted insertion path before `path`, in its section only.
    std::optional<MPIndexPath> previousAdInsertionIndexPathForAdjustedIndexPath(const MPIndexPath& path);
    bool isAdAtAdjustedIndexPath(const std::optional<MPIndexPath>& path);
    const std::vector<MPIndexPath>& adjustedIndexPathsWithAdsInSection(uint64_t section);
    std::shared_ptr<MPNativeAdData> adDataAtAdjustedIndexPath(const std::optional<MPIndexPath>& path);
    std::vector<MPIndexPath> adjustedAdIndexPathsInAdjustedRangeInSection(MPRowRange range, uint64_t section);

    // Places an ad at a wanted insertion path; elsewhere it warns and
    // changes nothing.
    void insertAdDataAtIndexPath(std::shared_ptr<MPNativeAdData> data, const MPIndexPath& path);
    // The placed ads of the range become wanted again where they stood.
    void clearAdsInAdjustedRangeInSection(MPRowRange range, uint64_t section);
    // Paths numbered as after the insertion: the new items go in front of
    // the ads that stood at their places.
    void insertItemsAtIndexPaths(const std::vector<MPIndexPath>& paths);
    // Paths numbered as before the deletion.
    void deleteItemsAtIndexPaths(const std::vector<MPIndexPath>& paths);
    void moveItemAtIndexPathToIndexPath(const MPIndexPath& from, const MPIndexPath& to);
    void insertSections(const std::set<uint64_t>& sections);
    void deleteSections(const std::set<uint64_t>& sections);
    void moveSectionToSection(uint64_t from, uint64_t to);

    // What is wanted, for inspection.
    const std::vector<MPIndexPath>& desiredOriginalPositionsInSection(uint64_t section);
    const std::vector<MPIndexPath>& desiredInsertionPositionsInSection(uint64_t section);
    const std::vector<MPIndexPath>& originalAdIndexPathsInSection(uint64_t section);

private:
    using PathArrays = std::map<uint64_t, std::vector<MPIndexPath>>;

    void insertDesiredPositionsForIndexPath(const MPIndexPath& path);
    static std::vector<MPIndexPath>& positioningArrayForSection(uint64_t section, PathArrays& dictionary);
    // Ascending, the sections past `section` that hold wanted positions.
    std::vector<uint64_t> sectionsWithWantedPositionsAfter(uint64_t section) const;
    void clearPositioningArraysInDictionariesAtSection(uint64_t section);
    void moveAllPositioningArraysInDictionariesAtSectionToSection(uint64_t from, uint64_t to);
    void updateAllSectionsForPositioningArraysAtSection(uint64_t section);

    PathArrays m_DesiredOriginalPositions;
    PathArrays m_DesiredInsertionPositions;
    PathArrays m_OriginalAdIndexPaths;
    PathArrays m_AdjustedAdIndexPaths;
    std::map<uint64_t, std::vector<std::shared_ptr<MPNativeAdData>>> m_AdDataObjects;
};
} // namespace adnexa
