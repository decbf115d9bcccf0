/*
 * Lays out a data source's rows as cells in a scrolling view. Row counts are cached in
 * m_RowCounts; Layout turns them into row frames and a content height, then recycles cells and
 * asks for those that rows in view lack. Reloads and committed updates recycle all cells, while
 * scrolling keeps those still in view. Frames are in content coordinates and bounds.y is the
 * scroll offset, so geometry queries answer from the last layout, not from the data source.
 */
#include "platform/foundation/TableView.h"

#include <algorithm>

namespace foundation
{
TableViewCell::TableViewCell(std::string reuseIdentifier)
    : m_ReuseIdentifier(std::move(reuseIdentifier)), m_ContentView(std::make_shared<View>())
{
    AddSubview(m_ContentView);
}

TableView::TableView(Rect frame) : View(frame) {}

void TableView::RegisterCellFactory(const std::string& reuseIdentifier, CellFactory factory)
{
    m_Cells.Register(reuseIdentifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::DequeueReusableCellWithIdentifier(const std::string& reuseIdentifier)
{
    return m_Cells.Dequeue(reuseIdentifier);
}

// Layout has the row frames ready before it asks the data source for cells, so a cell dequeued
// there gets its final frame. A path without a row gives an empty one.
std::shared_ptr<TableViewCell> TableView::DequeueReusableCellWithIdentifierForIndexPath(const std::string& reuseIdentifier,
                                                                                       const IndexPath& indexPath)
{
    std::shared_ptr<TableViewCell> cell = DequeueReusableCellWithIdentifier(reuseIdentifier);
    if (cell)
        cell->SetFrame(RectForRowAtIndexPath(indexPath));
    return cell;
}

// Without a data source there are no sections; a source that leaves the section count unanswered
// has one.
std::vector<uint64_t> TableView::AskRowCounts()
{
    std::vector<uint64_t> counts;
    const std::shared_ptr<TableViewDataSource> source = dataSource.lock();
    if (!source)
        return counts;
    const uint64_t sections = source->NumberOfSectionsInTableView(*this).value_or(1);
    for (uint64_t section = 0; section < sections; ++section)
        counts.push_back(source->NumberOfRowsInSection(*this, section));
    return counts;
}

void TableView::ReloadData()
{
    m_RowCounts = AskRowCounts();
    Layout(false);
}

uint64_t TableView::NumberOfRowsInSection(uint64_t section) const
{
    return section < m_RowCounts.size() ? m_RowCounts[section] : 0;
}

Rect TableView::RectForRowAtIndexPath(const IndexPath& indexPath) const
{
    if (indexPath.section >= m_RowFrames.size() || indexPath.row >= m_RowFrames[indexPath.section].size())
        return Rect{};
    const auto [top, height] = m_RowFrames[indexPath.section][indexPath.row];
    return Rect{0, top, GetBounds().width, height};
}

// Only the vertical extent counts. Edges that merely touch do not meet: a row from 0 to 44 is
// outside a rectangle that starts at 44. Rows of height 0 are left out.
std::vector<IndexPath> TableView::IndexPathsForRowsInRect(const Rect& rect) const
{
    std::vector<IndexPath> paths;
    for (uint64_t section = 0; section < m_RowFrames.size(); ++section)
    {
        for (uint64_t row = 0; row < m_RowFrames[section].size(); ++row)
        {
            const auto [top, height] = m_RowFrames[section][row];
            if (height > 0 && top < rect.y + rect.height && top + height > rect.y)
                paths.push_back({section, row});
        }
    }
    return paths;
}

// The probe is one point high and can meet two rows: from y = 43.5 it reaches 44.5 and meets the
// rows at 0 and at 44. The half-open test then picks the first, while y = 44 belongs to the
// second. A point on a header finds no row.
std::optional<IndexPath> TableView::IndexPathForRowAtPoint(float x, float y) const
{
    if (x < 0 || x >= GetBounds().width)
        return std::nullopt;
    for (const IndexPath& path : IndexPathsForRowsInRect(Rect{x, y, 1, 1}))
    {
        const auto [top, height] = m_RowFrames[path.section][path.row];
        if (y >= top && y < top + height)
            return path;
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::IndexPathsForVisibleRows() const
{
    return IndexPathsForRowsInRect(GetBounds());
}

std::vector<std::shared_ptr<TableViewCell>> TableView::VisibleCells() const
{
    return m_Cells.Visible();
}

std::shared_ptr<TableViewCell> TableView::CellForRowAtIndexPath(const IndexPath& indexPath) const
{
    return m_Cells.At(indexPath);
}

std::optional<IndexPath> TableView::IndexPathForCell(const TableViewCell& cell) const
{
    return m_Cells.PathOf(cell);
}

void TableView::SetContentOffset(float y)
{
    Rect bounds = GetBounds();
    // Clamped to the content: 600 of content in a height of 200 allows offsets from 0 to 400.
    // Content shorter than the view allows only 0.
    bounds.y = std::max(0.0f, std::min(y, std::max(0.0f, m_ContentHeight - bounds.height)));
    SetBounds(bounds);
    // The cells are settled before the listener hears of the scroll. It is told even when the
    // clamped offset is the old one.
    Layout(true);
    if (const auto listener = delegate.lock())
        listener->ScrollViewDidScroll(*this);
}

// For Middle, a row at 440 of height 44 in a table 400 high asks for 440 + 22 - 200 = 262.
// SetContentOffset clamps the result, so rows near either end may stop short of the wanted place.
// None scrolls as Top does, and a path without a row leads to offset 0.
void TableView::ScrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool /*animated*/)
{
    const Rect row = RectForRowAtIndexPath(indexPath);
    const float height = GetBounds().height;
    switch (position)
    {
    case TableViewScrollPosition::Middle:
        SetContentOffset(row.y + row.height / 2 - height / 2);
        break;
    case TableViewScrollPosition::Bottom:
        SetContentOffset(row.y + row.height - height);
        break;
    case TableViewScrollPosition::Top:
    case TableViewScrollPosition::None:
        SetContentOffset(row.y);
        break;
    }
}

// Selection from code: the selection callbacks of the delegate are not called. An empty path
// clears a single selection, but changes nothing when multiple selection is allowed.
void TableView::SelectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool /*animated*/,
                                     TableViewScrollPosition position)
{
    if (!allowsMultipleSelection)
    {
        // Walks a copy, because DeselectRowAtIndexPath erases from m_SelectedRows.
        for (const IndexPath& selected : std::vector<IndexPath>(m_SelectedRows.begin(), m_SelectedRows.end()))
            DeselectRowAtIndexPath(selected, false);
    }
    if (!indexPath)
        return;
    m_SelectedRows.insert(*indexPath);
    if (const auto cell = CellForRowAtIndexPath(*indexPath))
        cell->selected = true;
    if (position != TableViewScrollPosition::None)
        ScrollToRowAtIndexPath(*indexPath, position, false);
}

// m_SelectedRows is the selection; the cell's flag only mirrors it and is set here if the row has
// a cell now. Other rows get their state from the set when Layout shows them.
void TableView::DeselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    m_SelectedRows.erase(indexPath);
    if (const auto cell = CellForRowAtIndexPath(indexPath))
        cell->selected = false;
    m_LastDeselectionAnimated = animated;
}

std::optional<IndexPath> TableView::IndexPathForSelectedRow() const
{
    return m_SelectedRows.empty() ? std::nullopt : std::optional<IndexPath>(*m_SelectedRows.begin());
}

std::vector<IndexPath> TableView::IndexPathsForSelectedRows() const
{
    return {m_SelectedRows.begin(), m_SelectedRows.end()};
}

// Plays a user's tap and takes the delegate through its stages: highlight, choice, deselection of
// other rows, selection. A refused highlight or an empty choice ends the tap before the selection
// changes. The listener is held throughout, so it outlives its own callbacks.
void TableView::TapRowAtIndexPath(const IndexPath& indexPath)
{
    const std::shared_ptr<TableViewDelegate> listener = delegate.lock();
    if (listener && !listener->ShouldHighlightRowAtIndexPath(*this, indexPath).value_or(true))
        return;
    if (listener)
    {
        listener->DidHighlightRowAtIndexPath(*this, indexPath);
        listener->DidUnhighlightRowAtIndexPath(*this, indexPath);
    }
    std::optional<IndexPath> chosen = indexPath;
    // There are two levels of optional. An empty outer value means the delegate gave no answer,
    // and the tapped row stands; an empty inner value refuses the selection. The path it returns
    // may be another row than the one tapped.
    if (listener)
        chosen = listener->WillSelectRowAtIndexPath(*this, indexPath).value_or(chosen);
    if (!chosen)
        return;
    if (!allowsMultipleSelection)
    {
        for (const IndexPath& selected : std::vector<IndexPath>(m_SelectedRows.begin(), m_SelectedRows.end()))
        {
            // Tapping the selected row again reports no deselection. SelectRowAtIndexPath below
            // clears and sets that row without telling the delegate.
            if (selected == *chosen)
                continue;
            DeselectRowAtIndexPath(selected, false);
            if (listener)
                listener->DidDeselectRowAtIndexPath(*this, selected);
        }
    }
    SelectRowAtIndexPath(*chosen, false, TableViewScrollPosition::None);
    if (listener)
        listener->DidSelectRowAtIndexPath(*this, *chosen);
}

void TableView::BeginUpdates()
{
    m_Batch.Begin();
}

void TableView::EndUpdates()
{
    if (m_Batch.End())
        CommitUpdates();
}

// Row and section changes all pass through here. m_Updates takes a copy of the whole entry,
// animation included, before the paths and sections are moved into m_Batch. If Add returns true
// the change is committed at once, else the commit waits for EndUpdates.
void TableView::Record(Update update)
{
    update.animationsEnabled = View::AreAnimationsEnabled();
    m_Updates.push_back(update);
    if (m_Batch.Add(ListUpdate{update.kind, std::move(update.indexPaths), std::move(update.sections)}))
        CommitUpdates();
}

void TableView::InsertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    Record({Update::Kind::InsertRows, indexPaths, {}, animation});
}

void TableView::DeleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    Record({Update::Kind::DeleteRows, indexPaths, {}, animation});
}

void TableView::ReloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation)
{
    Record({Update::Kind::ReloadRows, indexPaths, {}, animation});
}

void TableView::MoveRowAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to)
{
    Record({Update::Kind::MoveRow, {from, to}, {}, TableViewRowAnimation::None});
}

void TableView::InsertSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation)
{
    Record({Update::Kind::InsertSections, {}, sections, animation});
}

void TableView::DeleteSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation)
{
    Record({Update::Kind::DeleteSections, {}, sections, animation});
}

// The set sorts its numbers and loses the direction: a move from 3 to 1 stores {1, 3}, while the
// paths hold 3, then 1.
void TableView::MoveSectionToSection(uint64_t from, uint64_t to)
{
    // Paths keep the order of the two sections.
    Record({Update::Kind::MoveSection, {IndexPath{from, 0}, IndexPath{to, 0}}, {from, to}, TableViewRowAnimation::None});
}

void TableView::ReloadSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation)
{
    Record({Update::Kind::ReloadSections, {}, sections, animation});
}

// The data source must already hold the changed data, since its counts are asked for here. Settle
// takes the counts from before and after, so m_RowCounts is replaced only afterwards. The
// selection is matched to the new counts before Layout marks cells from it.
void TableView::CommitUpdates()
{
    const std::vector<uint64_t> counts = AskRowCounts();
    m_Batch.Settle(m_RowCounts, counts);
    m_RowCounts = counts;
    ForgetPathsPastCounts(m_SelectedRows, m_RowCounts);
    Layout(false);
}

// Stacks headers and rows from the top, then matches the cells to the rows in view. With headers
// of 20, rows of 44 and two rows in section 0, those rows start at 20 and 64, and the first row of
// section 1 at 64 + 44 + 20 = 128.
void TableView::Layout(bool keepCells)
{
    // A listener or the data source may reload from inside this layout; the
    // layout that reload runs has the newer data, so this one stops.
    const uint64_t generation = ++m_LayoutGeneration;
    const std::shared_ptr<TableViewDelegate> listener = delegate.lock();
    m_RowFrames.assign(m_RowCounts.size(), {});
    float top = 0.0f;
    for (uint64_t section = 0; section < m_RowCounts.size(); ++section)
    {
        if (listener)
            top += listener->HeightForHeaderInSection(*this, section).value_or(0.0f);
        for (uint64_t row = 0; row < m_RowCounts[section]; ++row)
        {
            const float height =
                listener ? listener->HeightForRowAtIndexPath(*this, {section, row}).value_or(rowHeight) : rowHeight;
            // Must come before the push: a nested layout has rebuilt m_RowFrames, and this pass
            // would append outdated rows to it.
            if (generation != m_LayoutGeneration)
                return;
            m_RowFrames[section].push_back({top, height});
            top += height;
        }
    }
    m_ContentHeight = top;

    const std::vector<IndexPath> visible = IndexPathsForVisibleRows();
    // With keepCells false the set is empty and no cell is kept, so the data source is asked again
    // for each visible row. Recycling comes before those requests so that the source can dequeue
    // the cells just given up.
    m_Cells.RecycleAllBut(keepCells ? std::set<IndexPath>(visible.begin(), visible.end()) : std::set<IndexPath>{},
                          [this](const IndexPath& path, TableViewCell& cell)
                          {
                              if (const auto watcher = delegate.lock())
                                  watcher->DidEndDisplayingCellForRowAtIndexPath(*this, cell, path);
                          });
    if (generation != m_LayoutGeneration)
        return;
    const std::shared_ptr<TableViewDataSource> source = dataSource.lock();
    for (const IndexPath& path : visible)
    {
        // A row that kept its cell through a scroll is not asked for again.
        if (m_Cells.At(path) || !source)
            continue;
        std::shared_ptr<TableViewCell> cell = source->CellForRowAtIndexPath(*this, path);
        if (generation != m_LayoutGeneration)
            return;
        if (!cell)
            continue;
        // The selected state comes from the set, so a row selected while out of view shows as
        // selected once it has a cell.
        m_Cells.Show(*this, path, cell, RectForRowAtIndexPath(path), m_SelectedRows.count(path) > 0);
        if (listener)
            listener->WillDisplayCellForRowAtIndexPath(*this, *cell, path);
        if (generation != m_LayoutGeneration)
            return;
    }
}
} // namespace foundation
