/*
 * Keeps, for each section of a list, the rows where ads are wanted and the rows where they are
 * placed, and converts between two numberings: original rows count content alone, adjusted rows
 * count content and placed ads. Five maps share the section as key. The two wanted arrays run in
 * step by index, and so do the placed original rows, placed adjusted rows and ad objects. Placing
 * an ad moves an entry from the first group to the second, and clearing moves it back. Lookups are
 * binary searches, so the arrays must stay sorted.
 */
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>

namespace adnexa
{
namespace
{
// However many fixed positions a section has, repetition fills it up to this
// many wanted ads.
constexpr uint64_t kMaximumNumberOfDesiredPositions = 255;

// Such a row is a marker and must not take part in arithmetic or searches.
bool namesNoPlace(const MPIndexPath& path) { return path.row == kMPNotFound; }

// Number of elements less than `key`; kMPNotFound for a key that names no place.
uint64_t lowerBound(const std::vector<MPIndexPath>& array, const MPIndexPath& key)
{
    if (namesNoPlace(key))
        return kMPNotFound;
    return static_cast<uint64_t>(std::lower_bound(array.begin(), array.end(), key) - array.begin());
}

// Number of elements less than or equal to `key`; kMPNotFound as above.
uint64_t upperBound(const std::vector<MPIndexPath>& array, const MPIndexPath& key)
{
    if (namesNoPlace(key))
        return kMPNotFound;
    return static_cast<uint64_t>(std::upper_bound(array.begin(), array.end(), key) - array.begin());
}

uint64_t exactIndex(const std::vector<MPIndexPath>& array, const MPIndexPath& key)
{
    // The size test also turns away the kMPNotFound that lowerBound() gives for a key without a
    // place; this relies on that constant not being smaller than an array's size.
    const uint64_t index = lowerBound(array, key);
    return index < array.size() && array[index] == key ? index : kMPNotFound;
}

// Rows are unsigned, so callers subtract one by passing the wrapped value of -1: 7 plus 2^64 - 1
// is 6. A `from` at or past the end changes nothing.
void addToRowsFrom(std::vector<MPIndexPath>& array, uint64_t from, uint64_t delta)
{
    for (uint64_t index = from; index < array.size(); ++index)
        array[index].row += delta;
}

const std::vector<MPIndexPath>* lookUp(const std::map<uint64_t, std::vector<MPIndexPath>>& dictionary,
                                       uint64_t section)
{
    // Unlike positioningArrayForSection(), this leaves the map as it was when the section is
    // absent.
    const auto found = dictionary.find(section);
    return found == dictionary.end() ? nullptr : &found->second;
}

template <typename Element>
void insertAt(std::vector<Element>& array, uint64_t index, Element element)
{
    array.insert(array.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
}
} // namespace

MPStreamAdPlacementData::MPStreamAdPlacementData(const std::shared_ptr<const MPAdPositioning>& positioning)
{
    if (!positioning)
        return;
    std::vector<MPIndexPath> fixed = positioning->fixedPositions();
    // Order matters: insertDesiredPositionsForIndexPath() takes the number of positions already
    // stored as the number of ads ahead of the new one.
    std::sort(fixed.begin(), fixed.end());
    for (const MPIndexPath& path : fixed)
        insertDesiredPositionsForIndexPath(path);

    const uint64_t interval = positioning->repeatingInterval();
    // An interval of 0 or 1 gives no repetition, leaving just the fixed positions.
    if (interval <= 1)
        return;
    // With no fixed position the first repeating ad follows row "-1", so
    // interval - 1 items stand before it.
    const MPIndexPath last = fixed.empty() ? MPIndexPath{0, static_cast<uint64_t>(-1)} : fixed.back();
    // Repetition goes on in the section of the last fixed position, and the ads already wanted
    // there count towards the limit: with 3 fixed ones, 252 more are added.
    const uint64_t held = positioningArrayForSection(last.section, m_DesiredOriginalPositions).size();
    // With interval 5 and no fixed position the unsigned row wraps from "-1" to 4, then gives 9
    // and 14, which are stored as original rows 4, 8 and 12.
    for (uint64_t step = 1; held + step <= kMaximumNumberOfDesiredPositions; ++step)
        insertDesiredPositionsForIndexPath(MPIndexPath{last.section, last.row + step * interval});
}

void MPStreamAdPlacementData::insertDesiredPositionsForIndexPath(const MPIndexPath& path)
{
    std::vector<MPIndexPath>& originals = positioningArrayForSection(path.section, m_DesiredOriginalPositions);
    // The given row counts the ads ahead of it, so they are taken off: fixed rows 2, 5 and 8
    // become original rows 2, 4 and 6. While no ad is placed, the insertion rows are the same
    // numbers.
    const MPIndexPath original{path.section, path.row - originals.size()};
    originals.push_back(original);
    positioningArrayForSection(path.section, m_DesiredInsertionPositions).push_back(original);
}

std::vector<MPIndexPath>& MPStreamAdPlacementData::positioningArrayForSection(uint64_t section, PathArrays& dictionary)
{
    // Creates an empty array for a section not seen before, so even a query can add an entry. A
    // std::map reference survives insertions of other sections but not the erasure of its own.
    return dictionary[section];
}

uint64_t MPStreamAdPlacementData::adjustedNumberOfItemsInSection(uint64_t numberOfItems, uint64_t section)
{
    // Without this, numberOfItems - 1 would wrap round to the largest row.
    if (numberOfItems == 0)
        return 0;
    // Counts the placed ads that stand before the last item or earlier. With 10 items and ads at
    // original rows 2 and 4 the result is 12; an ad at original row 10 would not be counted.
    return numberOfItems +
           upperBound(positioningArrayForSection(section, m_OriginalAdIndexPaths), {section, numberOfItems - 1});
}

std::optional<MPIndexPath>
MPStreamAdPlacementData::adjustedIndexPathForOriginalIndexPath(const std::optional<MPIndexPath>& path)
{
    if (!path || namesNoPlace(*path))
        return path;
    // An ad with the same original row stands before the item, hence the upper bound. With ads at
    // original rows 2 and 4, item 2 moves to 3 and item 4 to 6.
    return MPIndexPath{path->section,
                       path->row + upperBound(positioningArrayForSection(path->section, m_OriginalAdIndexPaths), *path)};
}

std::optional<MPIndexPath>
MPStreamAdPlacementData::originalIndexPathForAdjustedIndexPath(const std::optional<MPIndexPath>& path)
{
    if (!path || namesNoPlace(*path))
        return path;
    // An ad's row has no content row behind it.
    if (isAdAtAdjustedIndexPath(path))
        return std::nullopt;
    // Undoes the mapping above: with ads at adjusted rows 2 and 5, row 3 has one ad before it and
    // gives 2, and row 6 has two and gives 4.
    return MPIndexPath{path->section,
                       path->row - lowerBound(positioningArrayForSection(path->section, m_AdjustedAdIndexPaths), *path)};
}

std::optional<MPIndexPath> MPStreamAdPlacementData::nextAdInsertionIndexPathForAdjustedIndexPath(const MPIndexPath& path)
{
    // Section numbers come from the ad server and may lie far apart: only
    // the sections that hold wanted positions are visited.
    for (auto wanted = m_DesiredInsertionPositions.lower_bound(path.section); wanted != m_DesiredInsertionPositions.end();
         ++wanted)
    {
        // In the path's own section the search begins at the path, and a position equal to it
        // counts; in later sections it begins at row 0. An empty array simply lets the loop go on.
        const MPIndexPath from = wanted->first == path.section ? path : MPIndexPath{wanted->first, 0};
        const uint64_t index = lowerBound(wanted->second, from);
        if (index < wanted->second.size())
            return wanted->second[index];
    }
    return std::nullopt;
}

std::optional<MPIndexPath>
MPStreamAdPlacementData::previousAdInsertionIndexPathForAdjustedIndexPath(const MPIndexPath& path)
{
    const std::vector<MPIndexPath>& wanted = positioningArrayForSection(path.section, m_DesiredInsertionPositions);
    const uint64_t index = lowerBound(wanted, path);
    // Looks strictly before the path and stays in its section, unlike the forward search, which
    // goes on into later sections.
    if (index == kMPNotFound || index == 0)
        return std::nullopt;
    return wanted[index - 1];
}

bool MPStreamAdPlacementData::isAdAtAdjustedIndexPath(const std::optional<MPIndexPath>& path)
{
    return path && exactIndex(positioningArrayForSection(path->section, m_AdjustedAdIndexPaths), *path) != kMPNotFound;
}

const std::vector<MPIndexPath>& MPStreamAdPlacementData::adjustedIndexPathsWithAdsInSection(uint64_t section)
{
    return positioningArrayForSection(section, m_AdjustedAdIndexPaths);
}

std::shared_ptr<MPNativeAdData>
MPStreamAdPlacementData::adDataAtAdjustedIndexPath(const std::optional<MPIndexPath>& path)
{
    if (!path)
        return nullptr;
    const uint64_t index = exactIndex(positioningArrayForSection(path->section, m_AdjustedAdIndexPaths), *path);
    if (index == kMPNotFound)
        return nullptr;
    // The index found among the adjusted rows fits the data array because both are inserted into
    // at the same index.
    return m_AdDataObjects[path->section][index];
}

std::vector<MPIndexPath> MPStreamAdPlacementData::adjustedAdIndexPathsInAdjustedRangeInSection(MPRowRange range,
                                                                                              uint64_t section)
{
    std::vector<MPIndexPath> inRange;
    for (const MPIndexPath& path : positioningArrayForSection(section, m_AdjustedAdIndexPaths))
    {
        // Subtracting after the first test avoids an overflow in location + length. Location 3
        // with length 4 takes rows 3 to 6.
        if (path.row >= range.location && path.row - range.location < range.length)
            inRange.push_back(path);
    }
    return inRange;
}

void MPStreamAdPlacementData::insertAdDataAtIndexPath(std::shared_ptr<MPNativeAdData> data, const MPIndexPath& path)
{
    const uint64_t section = path.section;
    std::vector<MPIndexPath>& wantedInsertions = positioningArrayForSection(section, m_DesiredInsertionPositions);
    std::vector<MPIndexPath>& wantedOriginals = positioningArrayForSection(section, m_DesiredOriginalPositions);
    // The path must be a current insertion row, and those shift as ads are placed, so a row
    // remembered from before another placement may be refused here.
    const uint64_t wanted = exactIndex(wantedInsertions, path);
    if (wanted == kMPNotFound)
    {
        MPLogWarnFormat("Attempted to insert an ad at position %@, which is not in the desired array.",
                        MPIndexPathDescription(path));
        return;
    }
    // Copied, because the entries are erased from the wanted arrays further down.
    const MPIndexPath original = wantedOriginals[wanted];
    const MPIndexPath adjusted = wantedInsertions[wanted];
    std::vector<MPIndexPath>& placedAdjusted = positioningArrayForSection(section, m_AdjustedAdIndexPaths);
    // Found once, before anything is inserted, and used for all three placed arrays so that they
    // stay in step.
    const uint64_t placed = lowerBound(placedAdjusted, adjusted);
    insertAt(positioningArrayForSection(section, m_OriginalAdIndexPaths), placed, original);
    insertAt(placedAdjusted, placed, adjusted);
    insertAt(m_AdDataObjects[section], placed, std::move(data));
    wantedOriginals.erase(wantedOriginals.begin() + static_cast<std::ptrdiff_t>(wanted));
    wantedInsertions.erase(wantedInsertions.begin() + static_cast<std::ptrdiff_t>(wanted));
    // Ads after the new one move down a row; the new one itself does not, hence placed + 1.
    addToRowsFrom(placedAdjusted, placed + 1, 1);
    // The erased entry's index now belongs to the next wanted ad, so the shift starts there. From
    // insertion rows 2, 4 and 6, placing at 2 leaves 5 and 7. The original rows stay as they are,
    // since no content was added.
    addToRowsFrom(wantedInsertions, wanted, 1);
}

void MPStreamAdPlacementData::clearAdsInAdjustedRangeInSection(MPRowRange range, uint64_t section)
{
    std::vector<MPIndexPath>& placedOriginals = positioningArrayForSection(section, m_OriginalAdIndexPaths);
    std::vector<MPIndexPath>& placedAdjusted = positioningArrayForSection(section, m_AdjustedAdIndexPaths);
    std::vector<std::shared_ptr<MPNativeAdData>>& placedData = m_AdDataObjects[section];
    std::vector<MPIndexPath>& wantedOriginals = positioningArrayForSection(section, m_DesiredOriginalPositions);
    std::vector<MPIndexPath>& wantedInsertions = positioningArrayForSection(section, m_DesiredInsertionPositions);

    // Goes from the last ad to the first, so erasing an entry leaves the indexes still to be
    // visited valid.
    for (uint64_t index = placedAdjusted.size(); index-- > 0;)
    {
        const MPIndexPath adjusted = placedAdjusted[index];
        if (adjusted.row < range.location || adjusted.row - range.location >= range.length)
            continue;
        const MPIndexPath original = placedOriginals[index];
        // Searched by original row, which placing and clearing do not change, so the entry returns
        // to its old place in the order.
        const uint64_t wanted = lowerBound(wantedOriginals, original);
        // One ad fewer stands before the later wanted positions. This comes before the insertion
        // so that the returned entry is not shifted itself. With ads at 2 and 5 and one wanted at
        // 8, clearing both gives 5 and 7, then 2, 4 and 6.
        addToRowsFrom(wantedInsertions, wanted, static_cast<uint64_t>(-1));
        insertAt(wantedOriginals, wanted, original);
        insertAt(wantedInsertions, wanted, adjusted);
        placedOriginals.erase(placedOriginals.begin() + static_cast<std::ptrdiff_t>(index));
        placedAdjusted.erase(placedAdjusted.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < placedData.size())
            placedData.erase(placedData.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void MPStreamAdPlacementData::insertItemsAtIndexPaths(const std::vector<MPIndexPath>& paths)
{
    // Paths are rows as they will be after the whole insertion, so they are applied in ascending
    // order, each seeing the shifts of those before it.
    std::vector<MPIndexPath> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    for (const MPIndexPath& path : sorted)
    {
        // The lower bound makes an ad at the very row move too, so the new item goes in front of
        // it. Inserting rows 1 and 2 takes an ad at original row 1 to 2 and then to 3.
        const uint64_t wanted = lowerBound(positioningArrayForSection(path.section, m_DesiredOriginalPositions), path);
        addToRowsFrom(m_DesiredOriginalPositions[path.section], wanted, 1);
        // The index found in the original rows is reused for the insertion rows, which works
        // because both arrays hold the same ads in the same order.
        addToRowsFrom(positioningArrayForSection(path.section, m_DesiredInsertionPositions), wanted, 1);
        const uint64_t placed = lowerBound(positioningArrayForSection(path.section, m_OriginalAdIndexPaths), path);
        addToRowsFrom(m_OriginalAdIndexPaths[path.section], placed, 1);
        addToRowsFrom(positioningArrayForSection(path.section, m_AdjustedAdIndexPaths), placed, 1);
    }
}

void MPStreamAdPlacementData::deleteItemsAtIndexPaths(const std::vector<MPIndexPath>& paths)
{
    std::vector<MPIndexPath> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty())
        return;
    uint64_t currentSection = sorted.front().section;
    uint64_t deleted = 0;
    const uint64_t minusOne = static_cast<uint64_t>(-1);
    for (const MPIndexPath& path : sorted)
    {
        // Earlier deletions shift rows in their own section, so the count starts again with a new
        // one.
        if (path.section != currentSection)
        {
            currentSection = path.section;
            deleted = 0;
        }
        // The item's row once the earlier deletions of this call are done.
        const MPIndexPath now{path.section, path.row - deleted};
        // The upper bound leaves an ad at the deleted row in place, now before the item that
        // follows. Deleting rows 1 and 3 takes an ad at original row 4 to 3, then, with the second
        // row counted as 2, to 2.
        const uint64_t wanted = upperBound(positioningArrayForSection(path.section, m_DesiredOriginalPositions), now);
        addToRowsFrom(m_DesiredOriginalPositions[path.section], wanted, minusOne);
        addToRowsFrom(positioningArrayForSection(path.section, m_DesiredInsertionPositions), wanted, minusOne);
        const uint64_t placed = upperBound(positioningArrayForSection(path.section, m_OriginalAdIndexPaths), now);
        addToRowsFrom(m_OriginalAdIndexPaths[path.section], placed, minusOne);
        addToRowsFrom(positioningArrayForSection(path.section, m_AdjustedAdIndexPaths), placed, minusOne);
        ++deleted;
    }
}

void MPStreamAdPlacementData::moveItemAtIndexPathToIndexPath(const MPIndexPath& from, const MPIndexPath& to)
{
    // The deletion comes first, so `to` is read as a row in the list without the moved item.
    deleteItemsAtIndexPaths({from});
    insertItemsAtIndexPaths({to});
}

std::vector<uint64_t> MPStreamAdPlacementData::sectionsWithWantedPositionsAfter(uint64_t section) const
{
    // Gathered into a list first, because the callers add and erase map entries while they go
    // through it.
    std::vector<uint64_t> sections;
    for (auto wanted = m_DesiredInsertionPositions.upper_bound(section); wanted != m_DesiredInsertionPositions.end();
         ++wanted)
        sections.push_back(wanted->first);
    return sections;
}

void MPStreamAdPlacementData::insertSections(const std::set<uint64_t>& sections)
{
    for (const uint64_t inserted : sections)
    {
        // Sections are taken in ascending order as final numbers. Inserting 1 and 2 moves the old
        // section 1 to 2 and then to 3.
        std::vector<uint64_t> moved = sectionsWithWantedPositionsAfter(inserted);
        if (lookUp(m_DesiredInsertionPositions, inserted))
            moved.insert(moved.begin(), inserted);
        // From the last, so no section lands on one not yet moved.
        for (auto section = moved.rbegin(); section != moved.rend(); ++section)
            moveAllPositioningArraysInDictionariesAtSectionToSection(*section, *section + 1);
    }
}

void MPStreamAdPlacementData::deleteSections(const std::set<uint64_t>& sections)
{
    // From the highest down, so the numbers still to be deleted stay right. Deleting 1 and 3 out
    // of 0 to 4 first brings 4 to 3, then 2 to 1 and 3 to 2.
    for (auto deleted = sections.rbegin(); deleted != sections.rend(); ++deleted)
    {
        clearPositioningArraysInDictionariesAtSection(*deleted);
        // Ascending order here: the section below has just been cleared or moved away, so nothing
        // is overwritten.
        for (const uint64_t section : sectionsWithWantedPositionsAfter(*deleted))
            moveAllPositioningArraysInDictionariesAtSectionToSection(section, section - 1);
    }
}

void MPStreamAdPlacementData::moveSectionToSection(uint64_t from, uint64_t to)
{
    // Taken as copies, since the deletion below erases the entries of `from`.
    std::vector<MPIndexPath> wantedOriginals = positioningArrayForSection(from, m_DesiredOriginalPositions);
    std::vector<MPIndexPath> wantedInsertions = positioningArrayForSection(from, m_DesiredInsertionPositions);
    std::vector<MPIndexPath> placedOriginals = positioningArrayForSection(from, m_OriginalAdIndexPaths);
    std::vector<MPIndexPath> placedAdjusted = positioningArrayForSection(from, m_AdjustedAdIndexPaths);
    std::vector<std::shared_ptr<MPNativeAdData>> placedData = m_AdDataObjects[from];
    deleteSections({from});
    // `to` is a number in the list after the removal. This step opens the gap that the saved
    // arrays then fill.
    insertSections({to});
    m_DesiredOriginalPositions[to] = std::move(wantedOriginals);
    m_DesiredInsertionPositions[to] = std::move(wantedInsertions);
    m_OriginalAdIndexPaths[to] = std::move(placedOriginals);
    m_AdjustedAdIndexPaths[to] = std::move(placedAdjusted);
    m_AdDataObjects[to] = std::move(placedData);
    // The saved paths still carry the old section number, and comparisons with paths of the new
    // section would fail without this.
    updateAllSectionsForPositioningArraysAtSection(to);
}

void MPStreamAdPlacementData::clearPositioningArraysInDictionariesAtSection(uint64_t section)
{
    // All five entries go together; one left behind would put the arrays out of step if the
    // section number came into use again.
    m_DesiredOriginalPositions.erase(section);
    m_DesiredInsertionPositions.erase(section);
    m_OriginalAdIndexPaths.erase(section);
    m_AdjustedAdIndexPaths.erase(section);
    m_AdDataObjects.erase(section);
}

void MPStreamAdPlacementData::moveAllPositioningArraysInDictionariesAtSectionToSection(uint64_t from, uint64_t to)
{
    for (PathArrays* dictionary :
         {&m_DesiredOriginalPositions, &m_DesiredInsertionPositions, &m_OriginalAdIndexPaths, &m_AdjustedAdIndexPaths})
    {
        // Adding the target entry does not invalidate `found`, as std::map iterators survive
        // insertion.
        if (const auto found = dictionary->find(from); found != dictionary->end())
            (*dictionary)[to] = found->second;
    }
    if (const auto found = m_AdDataObjects.find(from); found != m_AdDataObjects.end())
        m_AdDataObjects[to] = found->second;
    updateAllSectionsForPositioningArraysAtSection(to);
    // Erases the source last, so `from` and `to` must differ or the section would lose everything;
    // callers pass neighbouring numbers.
    clearPositioningArraysInDictionariesAtSection(from);
}

void MPStreamAdPlacementData::updateAllSectionsForPositioningArraysAtSection(uint64_t section)
{
    // The ad objects are left out because the section is renumbered in the paths alone.
    for (PathArrays* dictionary :
         {&m_DesiredInsertionPositions, &m_DesiredOriginalPositions, &m_AdjustedAdIndexPaths, &m_OriginalAdIndexPaths})
    {
        if (const auto found = dictionary->find(section); found != dictionary->end())
        {
            for (MPIndexPath& path : found->second)
                path.section = section;
        }
    }
}

// This and the two accessors below return live references: later placements change what the caller
// sees, and erasing or moving the section leaves the reference dangling.
const std::vector<MPIndexPath>& MPStreamAdPlacementData::desiredOriginalPositionsInSection(uint64_t section)
{
    return positioningArrayForSection(section, m_DesiredOriginalPositions);
}

const std::vector<MPIndexPath>& MPStreamAdPlacementData::desiredInsertionPositionsInSection(uint64_t section)
{
    return positioningArrayForSection(section, m_DesiredInsertionPositions);
}

const std::vector<MPIndexPath>& MPStreamAdPlacementData::originalAdIndexPathsInSection(uint64_t section)
{
    return positioningArrayForSection(section, m_OriginalAdIndexPaths);
}
} // namespace adnexa
