/*
 * Answers a table view's questions from one vector, whose length is the number of sections and
 * whose entries are their row counts, and keeps lists of the cells asked for and the rows
 * selected.
 */
#pragma once
// Content for list-view tests: a data source of sections of plain rows
// whose counts a test sets, and a delegate that records what it heard.

#include "platform/foundation/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CountedRows : public foundation::TableViewDataSource
{
public:
    explicit CountedRows(std::vector<uint64_t> counts) : rows(std::move(counts)) {}
    uint64_t NumberOfRowsInSection(foundation::TableView&, uint64_t section) override
    {
        // A section past the end has no rows, so a table asking with an outdated section number
        // gets 0 instead of a read outside the vector.
        return section < rows.size() ? rows[section] : 0;
    }
    std::shared_ptr<foundation::TableViewCell> CellForRowAtIndexPath(foundation::TableView&,
                                                                     const foundation::IndexPath& path) override
    {
        // Repeated requests for a row are kept, in order, so a test can see which rows were asked
        // for again.
        askedForCells.push_back(path);
        return std::make_shared<foundation::TableViewCell>("content");
    }
    std::optional<uint64_t> NumberOfSectionsInTableView(foundation::TableView&) override { return rows.size(); }
    std::optional<std::string> TitleForHeaderInSection(foundation::TableView&, uint64_t section) override
    {
        return "Section " + std::to_string(section);
    }

    // Public so that a test can change the counts between two updates of the table.
    std::vector<uint64_t> rows;
    std::vector<foundation::IndexPath> askedForCells;
};

class RecordingTableDelegate : public foundation::TableViewDelegate
{
public:
    bool DidSelectRowAtIndexPath(foundation::TableView&, const foundation::IndexPath& path) override
    {
        selected.push_back(path);
        return true;
    }
    std::vector<foundation::IndexPath> selected;
};
