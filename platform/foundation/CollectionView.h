#pragma once
// Stands in for UIKit's collection view with a flow layout: sections of
// items laid left to right in lines down the view, each at the delegate's
// size (else the layout's `itemSize`), a window onto them moved by the
// scroll offset (the bounds' y), cells asked for the visible items only and
// reused by identifier, selection, and batch updates whose completion runs
// on a later run-loop turn, as the platform's does once its animation ends.
// Nothing is drawn.
//
// Data source and delegate are not owned; their optional operations follow
// the view tree's rule (no value, or false: not implemented). An update the
// data source's counts do not confirm is counted as inconsistent, and the
// view reloads. Main thread only.

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/ListCells.h"
#include "platform/foundation/ListUpdateBatch.h"
#include "platform/foundation/ListUpdates.h"
#include "platform/foundation/ViewTree.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace foundation
{
class CollectionView;

struct Size
{
    float width = 0, height = 0;
    bool operator==(const Size& other) const = default;
};

class CollectionViewFlowLayout
{
public:
    Size itemSize{50, 50};
};

class CollectionViewCell : public View
{
public:
    explicit CollectionViewCell(std::string reuseIdentifier);
    const std::string& GetReuseIdentifier() const { return m_ReuseIdentifier; }
    const std::shared_ptr<View>& GetContentView() const { return m_ContentView; }
    bool selected = false;

private:
    std::string m_ReuseIdentifier;
    std::shared_ptr<View> m_ContentView;
};

class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual uint64_t NumberOfItemsInSection(CollectionView& collectionView, uint64_t section) = 0;
    virtual std::shared_ptr<CollectionViewCell> CellForItemAtIndexPath(CollectionView& collectionView,
                                                                       const IndexPath& indexPath) = 0;
    // One section when not implemented.
    virtual std::optional<uint64_t> NumberOfSectionsInCollectionView(CollectionView&) { return std::nullopt; }
};

class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;
    virtual std::optional<Size> SizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> ShouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<bool> ShouldDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<bool> ShouldHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual bool DidSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return false; }
    virtual bool DidDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { return false; }
    virtual bool DidHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return false; }
    virtual bool DidUnhighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return false; }
    virtual bool DidEndDisplayingCellForItemAtIndexPath(CollectionView&, CollectionViewCell&, const IndexPath&)
    {
        return false;
    }
    virtual bool ScrollViewDidScroll(CollectionView&) { return false; }
};

class CollectionView : public View
{
public:
    using CellFactory = ListCells<CollectionViewCell>::Factory;

    // One change a batch made, with whether view animations were on.
    struct Update
    {
        ListUpdate change;
        bool animationsEnabled = false;
    };

    explicit CollectionView(Rect frame = {},
                            std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>());

    std::weak_ptr<CollectionViewDataSource> dataSource;
    std::weak_ptr<CollectionViewDelegate> delegate;
    bool allowsSelection = true;
    const std::shared_ptr<CollectionViewFlowLayout>& GetLayout() const { return m_Layout; }

    void RegisterCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    // A cell scrolled away earlier, else a new one of the registered kind.
    std::shared_ptr<CollectionViewCell> DequeueReusableCellWithReuseIdentifierForIndexPath(
        const std::string& reuseIdentifier, const IndexPath& indexPath);

    void ReloadData();
    void ReloadSections(const std::set<uint64_t>& sections);
    uint64_t NumberOfSections() const { return m_ItemCounts.size(); }
    uint64_t NumberOfItemsInSection(uint64_t section) const;

    // The item's frame; nothing for an item the view does not hold.
    std::optional<Rect> LayoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> IndexPathForItemAtPoint(float x, float y) const;
    std::optional<IndexPath> IndexPathForCell(const CollectionViewCell& cell) const;
    std::vector<IndexPath> IndexPathsForVisibleItems() const;
    std::vector<std::shared_ptr<CollectionViewCell>> VisibleCells() const;
    std::shared_ptr<CollectionViewCell> CellForItemAtIndexPath(const IndexPath& indexPath) const;

    void SetContentOffset(float y);
    void ScrollToItemAtIndexPath(const IndexPath& indexPath, bool animated);

    // Programmatic selection tells the delegate nothing.
    void SelectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated);
    void DeselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    std::vector<IndexPath> IndexPathsForSelectedItems() const;
    // What a tap on the item does: highlight and select when the delegate
    // allows (selection needs `allowsSelection`), telling the delegate.
    void TapItemAtIndexPath(const IndexPath& indexPath);
    bool LastDeselectionAnimated() const { return m_LastDeselectionAnimated; }

    // The changes `updates` makes form one update; `completion` (which may
    // be empty) runs on a later turn of the current run loop.
    void PerformBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion);
    void InsertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void DeleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void ReloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void MoveItemAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to);
    void InsertSections(const std::set<uint64_t>& sections);
    void DeleteSections(const std::set<uint64_t>& sections);
    void MoveSectionToSection(uint64_t from, uint64_t to);

    const std::vector<Update>& GetUpdates() const { return m_Updates; }
    int GetInconsistentUpdates() const { return m_Batch.GetInconsistent(); }

private:
    void Record(ListUpdate change);
    void CommitUpdates();
    void Layout(bool keepCells);
    std::vector<uint64_t> AskItemCounts();

    std::shared_ptr<CollectionViewFlowLayout> m_Layout;
    std::vector<uint64_t> m_ItemCounts;
    std::map<IndexPath, Rect> m_ItemFrames;
    float m_ContentHeight = 0.0f;
    // Counts layouts begun, so one interrupted by a reload can tell.
    uint64_t m_LayoutGeneration = 0;
    ListCells<CollectionViewCell> m_Cells;
    std::set<IndexPath> m_SelectedItems;
    std::vector<Update> m_Updates;
    ListUpdateBatch m_Batch;
    bool m_LastDeselectionAnimated = false;
};
} // namespace foundation
