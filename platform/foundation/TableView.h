#pragma once
// Stands in for UIKit's table view: sections of rows laid out top to bottom
// at the heights the delegate gives (else `rowHeight`), a window onto them
// moved by the scroll offset (the bounds' y), cells asked of the data source
// for the visible rows only and reused by identifier once they scroll away,
// selection, and batched row and section updates. Nothing is drawn.
//
// Data source and delegate are not owned. Their optional operations follow
// the view tree's rule: the default answers "not implemented" (no value, or
// false for the operations without a result).
//
// An update whose row counts the data source does not confirm (rows before,
// plus those inserted, less those deleted) is the platform's internal
// inconsistency: the table counts it, reloads from the data source and goes
// on. Main thread only.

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
class TableView;

enum class TableViewRowAnimation
{
    Fade = 0,
    Right = 1,
    Left = 2,
    Top = 3,
    Bottom = 4,
    None = 5,
    Middle = 6,
    Automatic = 100,
};

enum class TableViewCellEditingStyle
{
    None = 0,
    Delete = 1,
    Insert = 2,
};

enum class TableViewScrollPosition
{
    None = 0,
    Top = 1,
    Middle = 2,
    Bottom = 3,
};

class TableViewCell : public View
{
public:
    explicit TableViewCell(std::string reuseIdentifier);
    const std::string& GetReuseIdentifier() const { return m_ReuseIdentifier; }
    // Fills the cell; what the cell shows goes in here.
    const std::shared_ptr<View>& GetContentView() const { return m_ContentView; }
    bool selected = false;

private:
    std::string m_ReuseIdentifier;
    std::shared_ptr<View> m_ContentView;
};

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual uint64_t NumberOfRowsInSection(TableView& tableView, uint64_t section) = 0;
    virtual std::shared_ptr<TableViewCell> CellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;

    // One section when not implemented.
    virtual std::optional<uint64_t> NumberOfSectionsInTableView(TableView&) { return std::nullopt; }
    virtual std::optional<std::string> TitleForHeaderInSection(TableView&, uint64_t /*section*/) { return std::nullopt; }
    virtual std::optional<bool> CanEditRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<bool> CanMoveRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual bool CommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle, const IndexPath&)
    {
        return false;
    }
    virtual bool MoveRowAtIndexPathToIndexPath(TableView&, const IndexPath& /*from*/, const IndexPath& /*to*/)
    {
        return false;
    }
};

class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<float> HeightForRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<float> HeightForHeaderInSection(TableView&, uint64_t /*section*/) { return std::nullopt; }
    virtual bool WillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&, const IndexPath&) { return false; }
    virtual bool DidEndDisplayingCellForRowAtIndexPath(TableView&, TableViewCell&, const IndexPath&) { return false; }
    // The row to select instead (none: select nothing).
    virtual std::optional<std::optional<IndexPath>> WillSelectRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<std::optional<IndexPath>> WillDeselectRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual bool DidSelectRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual bool DidDeselectRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual std::optional<bool> ShouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual bool DidHighlightRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual bool DidUnhighlightRowAtIndexPath(TableView&, const IndexPath&) { return false; }
    virtual std::optional<TableViewCellEditingStyle> EditingStyleForRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<std::string> TitleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> ShouldIndentWhileEditingRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual std::optional<int64_t> IndentationLevelForRowAtIndexPath(TableView&, const IndexPath&)
    {
        return std::nullopt;
    }
    virtual bool AccessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) { return false; }
    virtual bool ScrollViewDidScroll(TableView&) { return false; }
};

class TableView : public View
{
public:
    using CellFactory = ListCells<TableViewCell>::Factory;

    // One change a batch made, as the table was told it.
    struct Update
    {
        using Kind = ListUpdate::Kind;
        Kind kind;
        std::vector<IndexPath> indexPaths;
        std::set<uint64_t> sections;
        TableViewRowAnimation animation = TableViewRowAnimation::None;
        // Whether view animations were on when the table was told.
        bool animationsEnabled = false;
    };

    explicit TableView(Rect frame = {});

    std::weak_ptr<TableViewDataSource> dataSource;
    std::weak_ptr<TableViewDelegate> delegate;
    float rowHeight = 44.0f;
    bool allowsMultipleSelection = false;

    void RegisterCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    // A cell scrolled away earlier, else a new one of the registered kind,
    // else null.
    std::shared_ptr<TableViewCell> DequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // As above; the identifier must be registered.
    std::shared_ptr<TableViewCell> DequeueReusableCellWithIdentifierForIndexPath(const std::string& reuseIdentifier,
                                                                                 const IndexPath& indexPath);

    // Asks the data source again for everything.
    void ReloadData();
    uint64_t NumberOfSections() const { return m_RowCounts.size(); }
    uint64_t NumberOfRowsInSection(uint64_t section) const;

    Rect RectForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> IndexPathForRowAtPoint(float x, float y) const;
    std::vector<IndexPath> IndexPathsForRowsInRect(const Rect& rect) const;
    std::vector<IndexPath> IndexPathsForVisibleRows() const;
    std::vector<std::shared_ptr<TableViewCell>> VisibleCells() const;
    // The cell of a visible row, else null.
    std::shared_ptr<TableViewCell> CellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> IndexPathForCell(const TableViewCell& cell) const;

    // Scrolls so the visible part begins `y` points down the rows.
    void SetContentOffset(float y);
    float GetContentOffset() const { return GetBounds().y; }
    void ScrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // Programmatic selection tells the delegate nothing.
    void SelectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              TableViewScrollPosition position);
    void DeselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> IndexPathForSelectedRow() const;
    std::vector<IndexPath> IndexPathsForSelectedRows() const;
    // What a tap on the row does: highlight (when allowed), ask which row
    // to select, select it and tell the delegate.
    void TapRowAtIndexPath(const IndexPath& indexPath);
    // Whether the last deselection was animated, for those who watch it.
    bool LastDeselectionAnimated() const { return m_LastDeselectionAnimated; }

    void BeginUpdates();
    void EndUpdates();
    void InsertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void DeleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void ReloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void MoveRowAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to);
    void InsertSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation);
    void DeleteSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation);
    void MoveSectionToSection(uint64_t from, uint64_t to);
    void ReloadSections(const std::set<uint64_t>& sections, TableViewRowAnimation animation);

    const std::vector<Update>& GetUpdates() const { return m_Updates; }
    int GetInconsistentUpdates() const { return m_Batch.GetInconsistent(); }

private:
    void Record(Update update);
    // Ends an update: checks the counts the batch implies, then lays out.
    void CommitUpdates();
    void Layout(bool keepCells);
    std::vector<uint64_t> AskRowCounts();

    std::vector<uint64_t> m_RowCounts;
    // Top and height of every row, per section.
    std::vector<std::vector<std::pair<float, float>>> m_RowFrames;
    float m_ContentHeight = 0.0f;
    // Counts layouts begun, so one interrupted by a reload can tell.
    uint64_t m_LayoutGeneration = 0;
    ListCells<TableViewCell> m_Cells;
    std::set<IndexPath> m_SelectedRows;
    std::vector<Update> m_Updates;
    ListUpdateBatch m_Batch;
    bool m_LastDeselectionAnimated = false;
};
} // namespace foundation
