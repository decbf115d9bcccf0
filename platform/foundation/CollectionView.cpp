#include "platform/foundation/CollectionView.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace foundation
{
CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : m_ReuseIdentifier(std::move(reuseIdentifier)), m_ContentView(std::make_shared<View>())
{
    AddSubview(m_ContentView);
}

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : View(frame), m_Layout(std::move(layout))
{
}

void CollectionView::RegisterCellFactory(const std::string& reuseIdentifier, CellFactory factory)
{
    m_Cells.Register(reuseIdentifier, std::move(factory));
}

std::shared_ptr<CollectionViewCell>
CollectionView::DequeueReusableCellWithReuseIdentifierForIndexPath(const std::string& reuseIdentifier,
                                                                   const IndexPath& indexPath)
{
    std::shared_ptr<CollectionViewCell> cell = m_Cells.Dequeue(reuseIdentifier);
    if (cell)
        cell->SetFrame(LayoutAttributesForItemAtIndexPath(indexPath).value_or(Rect{}));
    return cell;
}

std::vector<uint64_t> CollectionView::AskItemCounts()
{
    std::vector<uint64_t> counts;
    const std::shared_ptr<CollectionViewDataSource> source = dataSource.lock();
    if (!source)
        return counts;
    const uint64_t sections = source->NumberOfSectionsInCollectionView(*this).value_or(1);
    for (uint64_t section = 0; section < sections; ++section)
        counts.push_back(source->NumberOfItemsInSection(*this, section));
    return counts;
}

void CollectionView::ReloadData()
{
    m_ItemCounts = AskItemCounts();
    Layout(false);
}

void CollectionView::ReloadSections(const std::set<uint64_t>& sections)
{
    Record(ListUpdate{ListUpdate::Kind::ReloadSections, {}, sections});
}

uint64_t CollectionView::NumberOfItemsInSection(uint64_t section) const
{
    return section < m_ItemCounts.size() ? m_ItemCounts[section] : 0;
}

std::optional<Rect> CollectionView::LayoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const
{
    const auto found = m_ItemFrames.find(indexPath);
    return found == m_ItemFrames.end() ? std::nullopt : std::optional<Rect>(found->second);
}

std::optional<IndexPath> CollectionView::IndexPathForItemAtPoint(float x, float y) const
{
    for (const auto& [path, frame] : m_ItemFrames)
    {
        if (x >= frame.x && x < frame.x + frame.width && y >= frame.y && y < frame.y + frame.height)
            return path;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::IndexPathForCell(const CollectionViewCell& cell) const
{
    return m_Cells.PathOf(cell);
}

std::vector<IndexPath> CollectionView::IndexPathsForVisibleItems() const
{
    std::vector<IndexPath> paths;
    const Rect& bounds = GetBounds();
    for (const auto& [path, frame] : m_ItemFrames)
    {
        if (frame.height > 0 && frame.y < bounds.y + bounds.height && frame.y + frame.height > bounds.y)
            paths.push_back(path);
    }
    return paths;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::VisibleCells() const
{
    return m_Cells.Visible();
}

std::shared_ptr<CollectionViewCell> CollectionView::CellForItemAtIndexPath(const IndexPath& indexPath) const
{
    return m_Cells.At(indexPath);
}

void CollectionView::SetContentOffset(float y)
{
    Rect bounds = GetBounds();
    bounds.y = std::max(0.0f, std::min(y, std::max(0.0f, m_ContentHeight - bounds.height)));
    SetBounds(bounds);
    Layout(true);
    if (const auto listener = delegate.lock())
        listener->ScrollViewDidScroll(*this);
}

void CollectionView::ScrollToItemAtIndexPath(const IndexPath& indexPath, bool /*animated*/)
{
    if (const auto frame = LayoutAttributesForItemAtIndexPath(indexPath))
        SetContentOffset(frame->y);
}

void CollectionView::SelectItemAtIndexPath(const std::optional<IndexPath>& indexPath, bool /*animated*/)
{
    for (const IndexPath& selected : std::vector<IndexPath>(m_SelectedItems.begin(), m_SelectedItems.end()))
        DeselectItemAtIndexPath(selected, false);
    if (!indexPath)
        return;
    m_SelectedItems.insert(*indexPath);
    if (const auto cell = CellForItemAtIndexPath(*indexPath))
        cell->selected = true;
}

void CollectionView::DeselectItemAtIndexPath(const IndexPath& indexPath, bool animated)
{
    m_SelectedItems.erase(indexPath);
    if (const auto cell = CellForItemAtIndexPath(indexPath))
        cell->selected = false;
    m_LastDeselectionAnimated = animated;
}

std::vector<IndexPath> CollectionView::IndexPathsForSelectedItems() const
{
    return {m_SelectedItems.begin(), m_SelectedItems.end()};
}

void CollectionView::TapItemAtIndexPath(const IndexPath& indexPath)
{
    const std::shared_ptr<CollectionViewDelegate> listener = delegate.lock();
    if (listener && !listener->ShouldHighlightItemAtIndexPath(*this, indexPath).value_or(true))
        return;
    if (listener)
    {
        listener->DidHighlightItemAtIndexPath(*this, indexPath);
        listener->DidUnhighlightItemAtIndexPath(*this, indexPath);
    }
    if (!allowsSelection ||
        (listener && !listener->ShouldSelectItemAtIndexPath(*this, indexPath).value_or(true)))
        return;
    for (const IndexPath& selected : std::vector<IndexPath>(m_SelectedItems.begin(), m_SelectedItems.end()))
    {
        if (listener && !listener->ShouldDeselectItemAtIndexPath(*this, selected).value_or(true))
            continue;
        DeselectItemAtIndexPath(selected, false);
        if (listener)
            listener->DidDeselectItemAtIndexPath(*this, selected);
    }
    m_SelectedItems.insert(indexPath);
    if (const auto cell = CellForItemAtIndexPath(indexPath))
        cell->selected = true;
    if (listener)
        listener->DidSelectItemAtIndexPath(*this, indexPath);
}

void CollectionView::PerformBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool finished)> completion)
{
    m_Batch.Begin();
    if (updates)
        updates();
    if (m_Batch.End())
        CommitUpdates();
    if (completion)
        RunLoop::Current().AddTimer(0.0, 0.0, [completion = std::move(completion)] { completion(true); });
}

void CollectionView::Record(ListUpdate change)
{
    m_Updates.push_back(Update{change, View::AreAnimationsEnabled()});
    if (m_Batch.Add(std::move(change)))
        CommitUpdates();
}

void CollectionView::InsertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    Record(ListUpdate{ListUpdate::Kind::InsertRows, indexPaths, {}});
}

void CollectionView::DeleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    Record(ListUpdate{ListUpdate::Kind::DeleteRows, indexPaths, {}});
}

void CollectionView::ReloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    Record(ListUpdate{ListUpdate::Kind::ReloadRows, indexPaths, {}});
}

void CollectionView::MoveItemAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to)
{
    Record(ListUpdate{ListUpdate::Kind::MoveRow, {from, to}, {}});
}

void CollectionView::InsertSections(const std::set<uint64_t>& sections)
{
    Record(ListUpdate{ListUpdate::Kind::InsertSections, {}, sections});
}

void CollectionView::DeleteSections(const std::set<uint64_t>& sections)
{
    Record(ListUpdate{ListUpdate::Kind::DeleteSections, {}, sections});
}

void CollectionView::MoveSectionToSection(uint64_t from, uint64_t to)
{
    Record(ListUpdate{ListUpdate::Kind::MoveSection, {IndexPath{from, 0}, IndexPath{to, 0}}, {from, to}});
}

void CollectionView::CommitUpdates()
{
    const std::vector<uint64_t> counts = AskItemCounts();
    m_Batch.Settle(m_ItemCounts, counts);
    m_ItemCounts = counts;
    ForgetPathsPastCounts(m_SelectedItems, m_ItemCounts);
    Layout(false);
}

void CollectionView::Layout(bool keepCells)
{
    // A listener or the data source may reload from inside this layout; the
    // layout that reload runs has the newer data, so this one stops.
    const uint64_t generation = ++m_LayoutGeneration;
    const std::shared_ptr<CollectionViewDelegate> listener = delegate.lock();
    const float width = GetBounds().width;
    m_ItemFrames.clear();
    float lineTop = 0.0f;
    for (uint64_t section = 0; section < m_ItemCounts.size(); ++section)
    {
        float x = 0.0f, lineHeight = 0.0f;
        for (uint64_t item = 0; item < m_ItemCounts[section]; ++item)
        {
            const Size size = listener ? listener->SizeForItemAtIndexPath(*this, *m_Layout, {section, item})
                                             .value_or(m_Layout->itemSize)
                                       : m_Layout->itemSize;
            if (generation != m_LayoutGeneration)
                return;
            if (x > 0 && x + size.width > width)
            {
                lineTop += lineHeight;
                x = 0.0f;
                lineHeight = 0.0f;
            }
            m_ItemFrames[{section, item}] = Rect{x, lineTop, size.width, size.height};
            x += size.width;
            lineHeight = std::max(lineHeight, size.height);
        }
        lineTop += lineHeight;
    }
    m_ContentHeight = lineTop;

    const std::vector<IndexPath> visible = IndexPathsForVisibleItems();
    m_Cells.RecycleAllBut(keepCells ? std::set<IndexPath>(visible.begin(), visible.end()) : std::set<IndexPath>{},
                          [this, &listener](const IndexPath& path, CollectionViewCell& cell)
                          {
                              if (listener)
                                  listener->DidEndDisplayingCellForItemAtIndexPath(*this, cell, path);
                          });
    if (generation != m_LayoutGeneration)
        return;
    const std::shared_ptr<CollectionViewDataSource> source = dataSource.lock();
    for (const IndexPath& path : visible)
    {
        if (m_Cells.At(path) || !source)
            continue;
        std::shared_ptr<CollectionViewCell> cell = source->CellForItemAtIndexPath(*this, path);
        if (generation != m_LayoutGeneration)
            return;
        if (!cell)
            continue;
        m_Cells.Show(*this, path, cell, m_ItemFrames[path], m_SelectedItems.count(path) > 0);
    }
}
} // namespace foundation
