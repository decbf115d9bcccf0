/*
 * Shows an ad's landing page in a web view with a small toolbar whose items and actions are read
 * from a text file in the bundle. The factory parses that file and builds the views; the page is
 * loaded each time the browser appears. Web view callbacks then keep the current address, a count
 * of running loads, the spinner and the button states up to date, and the toolbar handlers act on
 * the same state. Done closes the browser through its delegate and records how long the visit
 * lasted.
 */
#include "publisher/AdnexaSDK/Internal/MPAdBrowserController.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/KeyValueText.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace adnexa
{
namespace
{
// The interface file must list exactly these items. The spinner is the one that needs no action,
// hence the shorter list of action names.
const std::vector<std::string> kItemNames = {"back", "forward", "refresh", "safari", "done", "spinner"};
const std::vector<std::string> kActionNames = {"back", "forward", "refresh", "safari", "done"};
constexpr const char* kOpenInSafariTitle = "Open in Safari";
constexpr const char* kCancelTitle = "Cancel";
constexpr int kArrowSide = 27;

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One black triangle, each pixel counted in when its centre is inside.
foundation::RgbaImage Triangle(float ax, float ay, float bx, float by, float cx, float cy)
{
    foundation::RgbaImage image;
    image.width = image.height = kArrowSide;
    // All zero is transparent black, so drawing a pixel only means setting its alpha.
    image.rgba.assign(static_cast<size_t>(kArrowSide) * kArrowSide * 4, 0);
    // Cross product of an edge and the vector to the point; its sign tells on which side of the
    // edge the point lies, and zero means on the edge.
    auto side = [](float x0, float y0, float x1, float y1, float x, float y)
    { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
    for (int row = 0; row < kArrowSide; ++row)
    {
        for (int column = 0; column < kArrowSide; ++column)
        {
            const float x = column + 0.5f, y = row + 0.5f;
            const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
            // Both signs are accepted because the corners may run in either direction: inside
            // points give positive values for the back arrow and negative ones for the forward
            // arrow. In row 13 of the back arrow column 8 is still outside (d3 is -3.5) and column
            // 9 is inside.
            const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
            // Rows follow each other with four bytes per pixel and alpha last: row 13, column 9 is
            // byte (13 * 27 + 9) * 4 + 3 = 1443.
            if (inside)
                image.rgba[(static_cast<size_t>(row) * kArrowSide + column) * 4 + 3] = 255;
        }
    }
    return image;
}

// The interface file of the bundle that holds the browser.
std::optional<std::string> ReadInterfaceFile()
{
    // A file that cannot be opened gives no value, which the factory reports differently from one
    // that does not parse.
    std::ifstream file(MPBundleOfClass<MPAdBrowserController>() + "/" + kMPAdBrowserInterfaceFile, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
} // namespace

// Accepts the file as a whole or not at all: the first problem fills error and returns nothing.
// The toolbar code relies on this and does not check the names again.
std::optional<MPAdBrowserInterface> MPParseAdBrowserInterface(const std::string& text, std::string& error)
{
    MPAdBrowserInterface interface;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool sawItems = false;
    while (std::getline(lines, line))
    {
        // Blank lines and comments count too, so the number in an error matches the line in the
        // file.
        ++number;
        const std::string trimmed = foundation::TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // Splits at the first equals sign; any later one belongs to the value.
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
        {
            error = "line " + std::to_string(number) + ": expected 'key = value'";
            return std::nullopt;
        }
        // Apart from "items", a key must be "action." followed by an item name; substr(7) cuts off
        // that prefix. The value may name another operation than the item, so "action.refresh =
        // done" is valid. A repeated action key replaces the earlier one.
        const std::string key = foundation::TrimSpaces(trimmed.substr(0, equals));
        const std::string value = foundation::TrimSpaces(trimmed.substr(equals + 1));
        if (key == "items")
        {
            // A second items line adds to the first instead of replacing it, and the check after
            // the loop then rejects the repeated names.
            sawItems = true;
            std::istringstream names(value);
            std::string name;
            while (std::getline(names, name, ','))
                interface.items.push_back(foundation::TrimSpaces(name));
        }
        else if (key.rfind("action.", 0) == 0 && Contains(kItemNames, key.substr(7)) && Contains(kActionNames, value))
            interface.actions[key.substr(7)] = value;
        else
        {
            error = "line " + std::to_string(number) + ": unknown '" + key + " = " + value + "'";
            return std::nullopt;
        }
    }
    // Comparing sorted copies allows any order but catches missing, unknown and repeated names at
    // once. The list itself stays unsorted, as its order is that of the toolbar items.
    std::vector<std::string> sorted = interface.items;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected = kItemNames;
    std::sort(expected.begin(), expected.end());
    if (!sawItems || sorted != expected)
    {
        error = "items must name back, forward, refresh, safari, done and spinner once each";
        return std::nullopt;
    }
    // Looks the names up as items, not as operations: each of the five buttons must have an
    // action, whichever it is.
    for (const std::string& action : kActionNames)
    {
        if (interface.actions.count(action) == 0)
        {
            error = "no action for '" + action + "'";
            return std::nullopt;
        }
    }
    return interface;
}

foundation::RgbaImage MPAdBrowserBackArrowImage()
{
    // The tip is at the left, (8, 13), and the upright edge at x = 24 runs from y = 4 to 22.
    return Triangle(8, 13, 24, 4, 24, 22);
}

foundation::RgbaImage MPAdBrowserForwardArrowImage()
{
    return Triangle(24, 13, 8, 4, 8, 22);
}

std::shared_ptr<MPAdBrowserController> MPAdBrowserController::initWithURLHTMLStringDelegate(
    std::string url, std::optional<std::string> HTMLString, std::weak_ptr<MPAdBrowserControllerDelegate> delegate)
{
    const std::optional<std::string> text = ReadInterfaceFile();
    // Preset for the case that the file is missing; the parser overwrites it when there is text
    // but it is invalid.
    std::string error = "the bundle has no " + std::string(kMPAdBrowserInterfaceFile);
    const std::optional<MPAdBrowserInterface> interface = text ? MPParseAdBrowserInterface(*text, error) : std::nullopt;
    if (!interface)
    {
        MPLogErrorFormat("Ad browser could not load its interface: %@", error);
        return nullptr;
    }
    std::shared_ptr<MPAdBrowserController> browser(
        new MPAdBrowserController(std::move(url), std::move(HTMLString), std::move(delegate)));
    // The button handlers need a weak reference to the browser, so the interface is built once a
    // shared_ptr owns it and not in the constructor.
    browser->buildInterface(*interface);
    MPLogDebugFormat("Ad browser (%p) initialized with URL: %@", static_cast<const void*>(browser.get()), browser->m_URL);
    return browser;
}

MPAdBrowserController::MPAdBrowserController(std::string url, std::optional<std::string> html,
                                             std::weak_ptr<MPAdBrowserControllerDelegate> owner)
    : delegate(std::move(owner)), m_URL(std::move(url)), m_HTMLString(std::move(html))
{
}

MPAdBrowserController::~MPAdBrowserController()
{
    // The web view holds a plain pointer to this object and is shared, so it must not call back
    // after destruction.
    if (m_WebView)
        m_WebView->delegate = nullptr;
    dismissActionSheet();
}

void MPAdBrowserController::buildInterface(const MPAdBrowserInterface& interface)
{
    view = std::make_shared<foundation::View>(MPAppKeyWindow() ? MPAppKeyWindow()->GetBounds() : foundation::Rect{});
    m_WebView = std::make_shared<webview::WebView>(foundation::Rect{});
    m_WebView->autoresizingMask = 2 | 16; // flexible width and height
    m_WebView->delegate = this;
    m_WebView->scalesPageToFit = true;
    view->AddSubview(m_WebView);

    m_Spinner = std::make_shared<foundation::ActivityIndicator>(foundation::kActivityIndicatorStyleWhite);
    // With hidesWhenStopped the spinner shows only while a load runs; hiding it here covers the
    // time before the first one.
    m_Spinner->hidesWhenStopped = true;
    m_Spinner->hidden = true;

    // The items belong to the browser, so handlers holding it strongly would keep it alive for
    // good.
    const std::weak_ptr<MPAdBrowserController> weakSelf = WeakFromDerived<MPAdBrowserController>();
    for (const std::string& name : interface.items)
    {
        MPBarButtonItem item;
        item.name = name;
        const auto action = interface.actions.find(name);
        if (action != interface.actions.end())
        {
            // Copied into the handler because the parsed interface is gone once the factory
            // returns.
            const std::string operation = action->second;
            item.action = [weakSelf, operation]
            {
                // The lock also holds the browser for the whole operation, which done() needs: it
                // still uses members after the owner has dismissed the browser.
                const std::shared_ptr<MPAdBrowserController> self = weakSelf.lock();
                if (!self)
                    return;
                // The parser lets through only five operation names, so what remains for the last
                // branch is "done".
                if (operation == "back")
                    self->back();
                else if (operation == "forward")
                    self->forward();
                else if (operation == "refresh")
                    self->refresh();
                else if (operation == "safari")
                    self->safari();
                else
                    self->done();
            };
        }
        if (name == "back")
            item.image = std::make_shared<foundation::RgbaImage>(MPAdBrowserBackArrowImage());
        else if (name == "forward")
            item.image = std::make_shared<foundation::RgbaImage>(MPAdBrowserForwardArrowImage());
        else if (name == "spinner")
            item.customView = m_Spinner;
        m_Items.push_back(std::move(item));
    }
}

const MPBarButtonItem& MPAdBrowserController::item(const std::string& name) const
{
    // There is no check for a missing item: the name must be one of the six that the parser made
    // sure of, and the interface must have been built.
    return *std::find_if(m_Items.begin(), m_Items.end(), [&](const MPBarButtonItem& item) { return item.name == name; });
}

MPBarButtonItem& MPAdBrowserController::mutableItem(const std::string& name)
{
    return *std::find_if(m_Items.begin(), m_Items.end(), [&](const MPBarButtonItem& item) { return item.name == name; });
}

void MPAdBrowserController::updateHistoryButtons()
{
    mutableItem("back").enabled = m_WebView->CanGoBack();
    mutableItem("forward").enabled = m_WebView->CanGoForward();
}

void MPAdBrowserController::ViewWillAppear(bool)
{
    updateHistoryButtons();
    // There is no page to reload or open elsewhere yet; both buttons come on when a load starts.
    mutableItem("refresh").enabled = false;
    mutableItem("safari").enabled = false;
}

void MPAdBrowserController::ViewDidAppear(bool)
{
    // Created on the first appearance only, so the measured time goes on when the browser is
    // covered and shown again.
    if (!m_HasAppeared)
        m_DwellEvent = std::make_shared<MPLogEvent>("ad_interactions", "clickthrough_dwell_time");
    m_HasAppeared = true;
    // The address serves as the base for relative links in the markup. Without markup an empty
    // page is loaded, and without an address the SDK's own base URL is used.
    m_WebView->LoadHTMLString(m_HTMLString.value_or(""), m_URL.empty() ? MPAPIEndpoints::baseURL() : m_URL);
}

void MPAdBrowserController::ViewWillDisappear(bool)
{
    m_WebView->StopLoading();
}

bool MPAdBrowserController::WebViewShouldStartLoad(webview::WebView&, const std::string& url, int,
                                                   const std::string&)
{
    MPLogDebugFormat("Ad browser (%p) starting to load URL: %@", static_cast<const void*>(this), url);
    // Follows the navigation, so "Open in Safari" opens the address last requested, not the one
    // the browser was created with.
    m_URL = url;
    return true;
}

void MPAdBrowserController::WebViewDidStartLoad(webview::WebView&)
{
    mutableItem("refresh").enabled = true;
    mutableItem("safari").enabled = true;
    m_Spinner->StartAnimating();
    // One page can start several loads; each start is matched by one finish or failure, both of
    // which count down.
    ++m_WebViewLoadCount;
}

void MPAdBrowserController::loadEnded()
{
    mutableItem("refresh").enabled = true;
    mutableItem("safari").enabled = true;
    updateHistoryButtons();
    m_Spinner->StopAnimating();
}

void MPAdBrowserController::WebViewDidFinishLoad(webview::WebView&)
{
    --m_WebViewLoadCount;
    // With two loads started, the first finish leaves a count of 1 and the spinner running; the
    // second reaches 0 and ends it.
    if (m_WebViewLoadCount > 0)
        return;
    loadEnded();
}

void MPAdBrowserController::WebViewDidFailLoad(webview::WebView&, int code, const std::string& description)
{
    --m_WebViewLoadCount;
    // Unlike a finish, a failure resets the buttons and the spinner at once, even when other loads
    // are still counted.
    loadEnded();
    // A load cancelled or replaced by a newer one is no error worth a line.
    if (code != webview::kLoadCancelledError)
        MPLogErrorFormat("Ad browser (%p) experienced an error: %@.", static_cast<const void*>(this), description);
}

void MPAdBrowserController::back()
{
    dismissActionSheet();
    m_WebView->GoBack();
    // Updated right away so the buttons match the new position; loadEnded does it again once the
    // page is there.
    updateHistoryButtons();
}

void MPAdBrowserController::forward()
{
    dismissActionSheet();
    m_WebView->GoForward();
    updateHistoryButtons();
}

void MPAdBrowserController::refresh()
{
    dismissActionSheet();
    m_WebView->Reload();
}

void MPAdBrowserController::safari()
{
    // A non-zero id means the sheet is open, so a second press of the button closes it instead of
    // opening another.
    if (m_ActionSheet != 0)
    {
        dismissActionSheet();
        return;
    }
    const std::weak_ptr<MPAdBrowserController> weakSelf = WeakFromDerived<MPAdBrowserController>();
    foundation::AlertView sheet{"", "", {kOpenInSafariTitle, kCancelTitle}};
    sheet.style = foundation::AlertStyle::kActionSheet;
    m_ActionSheet = foundation::ShowAlert(std::move(sheet),
                                          [weakSelf](const std::string& pressed)
                                          {
                                              // Only the title comes back, so it is mapped to an
                                              // index: 0 for "Open in Safari", 1 for anything
                                              // else.
                                              if (const std::shared_ptr<MPAdBrowserController> self = weakSelf.lock())
                                                  self->actionSheetClickedButtonAtIndex(pressed == kOpenInSafariTitle ? 0 : 1);
                                          });
}

void MPAdBrowserController::dismissActionSheet()
{
    if (m_ActionSheet != 0)
        foundation::DismissAlert(m_ActionSheet);
    // Zero marks that no sheet is open, which makes repeated calls harmless.
    m_ActionSheet = 0;
}

void MPAdBrowserController::actionSheetClickedButtonAtIndex(int index)
{
    // Cleared first, or the next press of the button would be taken as a request to close a sheet
    // that has already been answered.
    m_ActionSheet = 0;
    if (index == 0)
        foundation::Application::Shared().OpenURL(m_URL);
}

void MPAdBrowserController::done()
{
    dismissActionSheet();
    // An owner that presented the browser also takes it down; without one the browser dismisses
    // itself.
    if (const std::shared_ptr<MPAdBrowserControllerDelegate> owner = delegate.lock())
        owner->dismissBrowserControllerAnimated(*this, true);
    else
        DismissViewController(true, nullptr);
    // Looked up again because the owner may have gone away during the dismissal. The event takes
    // its properties from the owner's ad configuration, so without one nothing is recorded.
    const std::shared_ptr<MPAdBrowserControllerDelegate> owner = delegate.lock();
    const std::shared_ptr<const MPAdConfiguration> configuration = owner ? owner->adConfiguration() : nullptr;
    if (configuration && m_DwellEvent)
    {
        m_DwellEvent->setLogEventProperties(MPAdConfigurationLogEventPropertiesFor(*configuration));
        // The end is stamped before the event is handed to the recorder, so that it is complete
        // when it gets there.
        m_DwellEvent->recordEndTime();
        MPCoreInstanceProvider::sharedProvider().sharedLogEventRecorder()->addEvent(m_DwellEvent);
    }
}
} // namespace adnexa
