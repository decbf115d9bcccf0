#pragma once
// The cells of a sectioned list view (a table or a collection view): those
// on screen, keyed by index path, and those scrolled away, kept by reuse
// identifier until the data source dequeues one again. `Cell` is a view
// with a reuse identifier, a content view and a `selected` flag.

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/ViewTree.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace foundation
{
template <class Cell>
class ListCells
{
public:
    using Factory = std::function<std::shared_ptr<Cell>(const std::string& reuseIdentifier)>;

    void Register(const std::string& reuseIdentifier, Factory factory)
    {
        m_Factories[reuseIdentifier] = std::move(factory);
    }

    // A cell scrolled away earlier, else a new one of the registered kind,
    // else null.
    std::shared_ptr<Cell> Dequeue(const std::string& reuseIdentifier)
    {
        std::vector<std::shared_ptr<Cell>>& reusable = m_Reusable[reuseIdentifier];
        if (!reusable.empty())
        {
            std::shared_ptr<Cell> cell = std::move(reusable.back());
            reusable.pop_back();
            return cell;
        }
        const auto factory = m_Factories.find(reuseIdentifier);
        return factory == m_Factories.end() ? nullptr : factory->second(reuseIdentifier);
    }

    std::vector<std::shared_ptr<Cell>> Visible() const
    {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& [path, cell] : m_Visible)
            cells.push_back(cell);
        return cells;
    }

    // The cell shown at the path, else null.
    std::shared_ptr<Cell> At(const IndexPath& indexPath) const
    {
        const auto found = m_Visible.find(indexPath);
        return found == m_Visible.end() ? nullptr : found->second;
    }

    std::optional<IndexPath> PathOf(const Cell& cell) const
    {
        for (const auto& [path, visible] : m_Visible)
        {
            if (visible.get() == &cell)
                return path;
        }
        return std::nullopt;
    }

    // Takes every shown cell off screen for reuse, but those at `stays`;
    // `endDisplaying` hears of each before it leaves its list. The cells are
    // out of the shown ones before anyone hears, so a listener that reloads
    // the list meanwhile finds nothing half taken away.
    void RecycleAllBut(const std::set<IndexPath>& stays,
                       const std::function<void(const IndexPath&, Cell&)>& endDisplaying)
    {
        std::vector<std::pair<IndexPath, std::shared_ptr<Cell>>> leaving;
        for (auto shown = m_Visible.begin(); shown != m_Visible.end();)
        {
            if (stays.count(shown->first))
            {
                ++shown;
                continue;
            }
            leaving.emplace_back(shown->first, std::move(shown->second));
            shown = m_Visible.erase(shown);
        }
        for (const auto& [path, recycled] : leaving)
        {
            endDisplaying(path, *recycled);
            recycled->RemoveFromSuperview();
            recycled->selected = false;
            m_Reusable[recycled->GetReuseIdentifier()].push_back(recycled);
        }
    }

    // Puts the data source's cell on screen in `list` at the path's frame.
    void Show(View& list, const IndexPath& indexPath, const std::shared_ptr<Cell>& cell, const Rect& frame,
              bool selected)
    {
        cell->SetFrame(frame);
        cell->GetContentView()->SetFrame(Rect{0, 0, cell->GetFrame().width, cell->GetFrame().height});
        cell->selected = selected;
        list.AddSubview(cell);
        m_Visible[indexPath] = cell;
    }

private:
    std::map<std::string, Factory> m_Factories;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> m_Reusable;
    std::map<IndexPath, std::shared_ptr<Cell>> m_Visible;
};
} // namespace foundation
