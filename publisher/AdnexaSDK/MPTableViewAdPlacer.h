#pragma once
// Shows native ads as rows of an application's table view. It takes the
// table's data-source and delegate slots and keeps the application's own
// objects as the original ones: towards the table it speaks adjusted paths
// (content and ad rows), towards the originals original paths (content rows
// only), so the application never sees an ad row. Its stream placer does the
// placing and the arithmetic. The application reaches its rows and changes
// its content through the table helpers (MPTableViewAdditions.h).
//
// The first load starts a 0.25 s timer that hands the visible content rows
// to the stream placer, which fills ads around them. An ad placed below the
// visible rows is inserted without animation; removed ads go without.
// Main thread only.

#include "platform/foundation/TableView.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPTableViewAdPlacer;

inline constexpr const char* kTableViewAdPlacerReuseIdentifier = "MPTableViewAdPlacerReuseIdentifier";

// The cell of an ad row.
class MPTableViewAdPlacerCell : public foundation::TableViewCell
{
public:
    using foundation::TableViewCell::TableViewCell;
};

// All optional: each answers whether the delegate has it.
class MPTableViewAdPlacerDelegate
{
public:
    virtual ~MPTableViewAdPlacerDelegate() = default;
    virtual bool nativeAdWillPresentModalForTableViewAdPlacer(MPTableViewAdPlacer&) { return false; }
    virtual bool nativeAdDidDismissModalForTableViewAdPlacer(MPTableViewAdPlacer&) { return false; }
    virtual bool nativeAdWillLeaveApplicationFromTableViewAdPlacer(MPTableViewAdPlacer&) { return false; }
};

class MPTableViewAdPlacer : public foundation::TableViewDataSource,
                            public foundation::TableViewDelegate,
                            public MPStreamAdPlacerDelegate,
                            public std::enable_shared_from_this<MPTableViewAdPlacer>
{
public:
    static constexpr double kUpdateVisibleCellsInterval = 0.25;

    // With positions from the ad server.
    static std::shared_ptr<MPTableViewAdPlacer>
    placerWithTableViewViewControllerRendererConfigurations(std::shared_ptr<foundation::TableView> tableView,
                                                            std::weak_ptr<foundation::ViewController> viewController,
                                                            std::vector<MPNativeAdRendererConfiguration> configurations);
    static std::shared_ptr<MPTableViewAdPlacer> placerWithTableViewViewControllerAdPositioningRendererConfigurations(
        std::shared_ptr<foundation::TableView> tableView, std::weak_ptr<foundation::ViewController> viewController,
        const MPAdPositioning& positioning, std::vector<MPNativeAdRendererConfiguration> configurations);
    ~MPTableViewAdPlacer() override;
    MPTableViewAdPlacer(const MPTableViewAdPlacer&) = delete;
    MPTableViewAdPlacer& operator=(const MPTableViewAdPlacer&) = delete;

    void loadAdsForAdUnitID(const std::string& adUnitID,
                            std::shared_ptr<MPNativeAdRequestTargeting> targeting = nullptr);

    std::weak_ptr<foundation::TableViewDataSource> originalDataSource;
    std::weak_ptr<foundation::TableViewDelegate> originalDelegate;
    std::weak_ptr<MPTableViewAdPlacerDelegate> delegate;
    const std::shared_ptr<MPStreamAdPlacer>& streamAdPlacer() const { return m_StreamAdPlacer; }
    const std::shared_ptr<foundation::TableView>& tableView() const { return m_TableView; }

    // Hands the visible content rows to the stream placer; the timer's work.
    void updateVisibleCells();

    // foundation::TableViewDataSource
    uint64_t NumberOfRowsInSection(foundation::TableView& tableView, uint64_t section) override;
    std::shared_ptr<foundation::TableViewCell> CellForRowAtIndexPath(foundation::TableView& tableView,
                                                                     const foundation::IndexPath& path) override;
    std::optional<uint64_t> NumberOfSectionsInTableView(foundation::TableView& tableView) override;
    std::optional<std::string> TitleForHeaderInSection(foundation::TableView& tableView, uint64_t section) override;
    std::optional<bool> CanEditRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<bool> CanMoveRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    bool CommitEditingStyleForRowAtIndexPath(foundation::TableView& tableView, foundation::TableViewCellEditingStyle style,
                                             const foundation::IndexPath& path) override;
    bool MoveRowAtIndexPathToIndexPath(foundation::TableView& tableView, const foundation::IndexPath& from,
                                       const foundation::IndexPath& to) override;

    // foundation::TableViewDelegate
    std::optional<float> HeightForRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<float> HeightForHeaderInSection(foundation::TableView& tableView, uint64_t section) override;
    bool WillDisplayCellForRowAtIndexPath(foundation::TableView& tableView, foundation::TableViewCell& cell,
                                          const foundation::IndexPath& path) override;
    bool DidEndDisplayingCellForRowAtIndexPath(foundation::TableView& tableView, foundation::TableViewCell& cell,
                                               const foundation::IndexPath& path) override;
    std::optional<std::optional<foundation::IndexPath>>
    WillSelectRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<std::optional<foundation::IndexPath>>
    WillDeselectRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    bool DidSelectRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    bool DidDeselectRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<bool> ShouldHighlightRowAtIndexPath(foundation::TableView& tableView,
                                                      const foundation::IndexPath& path) override;
    bool DidHighlightRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    bool DidUnhighlightRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<foundation::TableViewCellEditingStyle>
    EditingStyleForRowAtIndexPath(foundation::TableView& tableView, const foundation::IndexPath& path) override;
    std::optional<std::string> TitleForDeleteConfirmationButtonForRowAtIndexPath(foundation::TableView& tableView,
                                                                                 const foundation::IndexPath& path) override;
    std::optional<bool> ShouldIndentWhileEditingRowAtIndexPath(foundation::TableView& tableView,
                                                               const foundation::IndexPath& path) override;
    std::optional<int64_t> IndentationLevelForRowAtIndexPath(foundation::TableView& tableView,
                                                             const foundation::IndexPath& path) override;
    bool AccessoryButtonTappedForRowWithIndexPath(foundation::TableView& tableView,
                                                  const foundation::IndexPath& path) override;
    bool ScrollViewDidScroll(foundation::TableView& tableView) override;

    // MPStreamAdPlacerDelegate
    void adPlacerDidLoadAdAtIndexPath(MPStreamAdPlacer& placer, const MPIndexPath& indexPath) override;
    void adPlacerDidRemoveAdsAtIndexPaths(MPStreamAdPlacer& placer, const std::vector<MPIndexPath>& indexPaths) override;
    bool nativeAdWillPresentModalForStreamAdPlacer(MPStreamAdPlacer& placer) override;
    bool nativeAdDidDismissModalForStreamAdPlacer(MPStreamAdPlacer& placer) override;
    bool nativeAdWillLeaveApplicationFromStreamAdPlacer(MPStreamAdPlacer& placer) override;

private:
    explicit MPTableViewAdPlacer(std::shared_ptr<foundation::TableView> tableView);

    std::shared_ptr<foundation::TableView> m_TableView;
    std::shared_ptr<MPStreamAdPlacer> m_StreamAdPlacer;
    std::shared_ptr<MPTimer> m_InsertionTimer;
};
} // namespace adnexa
