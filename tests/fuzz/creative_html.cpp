// An HTML creative as the ad server sends it: built into an element tree,
// searched, then shown in a web view whose delegate refuses every navigation,
// its scripts run and its first element with an id tapped. Whatever the page
// holds, the tree answers consistently (a found element carries what it was
// found by, every ancestry ends at a root) and nothing escapes the refusal.
//
// A seed that begins "NEST <count> <tag>\n" stands for the tag repeated that
// many times followed by the rest of the seed, so the corpus holds pages nested
// a hundred thousand deep without holding their bytes.
#include "FuzzEntry.h"

#include "platform/foundation/RunLoop.h"
#include "platform/webview/HtmlDocument.h"
#include "platform/webview/WebView.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace
{
constexpr unsigned long kMostRepeats = 200000;

std::string Expanded(const std::string& text)
{
    if (text.rfind("NEST ", 0) != 0)
        return text;
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return text;
    char* end = nullptr;
    const unsigned long count = std::strtoul(text.c_str() + 5, &end, 10);
    if (end == nullptr || *end != ' ' || count > kMostRepeats)
        return text;
    const std::string tag = text.substr(static_cast<size_t>(end + 1 - text.c_str()),
                                        lineEnd - static_cast<size_t>(end + 1 - text.c_str()));
    if (tag.size() > 32)
        return text;
    std::string page;
    page.reserve(tag.size() * count + text.size());
    for (unsigned long i = 0; i < count; ++i)
        page += tag;
    return page + text.substr(lineEnd + 1);
}

class Refuser : public webview::WebViewDelegate
{
public:
    bool WebViewShouldStartLoad(webview::WebView&, const std::string&, int type, const std::string&) override
    {
        if (type < webview::kNavigationLinkClicked || type > webview::kNavigationOther)
            std::abort();
        return std::exchange(showingPage, false);
    }
    // Only the page itself is let through, once.
    bool showingPage = false;
};

void CheckTree(const webview::HtmlDocument& document)
{
    for (const char* id : {"ad", "close", "a"})
    {
        const webview::ElementIndex found = document.ElementById(id);
        if (found != webview::kNoElement && (document.Attribute(found, "id") == nullptr ||
                                             *document.Attribute(found, "id") != id))
            std::abort();
        if (document.QuerySelector(std::string("#") + id) != found)
            std::abort();
    }
    const webview::ElementIndex viewport = document.QuerySelector("meta[name=viewport]");
    if (viewport != webview::kNoElement &&
        (document.TagName(viewport) != "meta" || *document.Attribute(viewport, "name") != "viewport"))
        std::abort();
    if (document.ElementCount() > 0)
    {
        const auto last = static_cast<webview::ElementIndex>(document.ElementCount() - 1);
        const std::vector<webview::ElementIndex> chain = document.Ancestry(last);
        if (chain.empty() || chain.size() > document.ElementCount() || document.Parent(chain.back()) != webview::kNoElement)
            std::abort();
        for (size_t i = 1; i < chain.size(); ++i)
        {
            if (chain[i] >= chain[i - 1])
                std::abort(); // a parent always starts before its children
        }
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // Stepped turns run at once instead of waiting for the screen.
    static const bool stepped = (foundation::RunLoop::Main().SetStepped(true), true);
    (void)stepped;
    const std::string html = Expanded(std::string(reinterpret_cast<const char*>(data), size));
    CheckTree(webview::HtmlDocument(html));

    Refuser refuser;
    auto view = std::make_shared<webview::WebView>(foundation::Rect{0, 0, 320, 50});
    view->delegate = &refuser;
    refuser.showingPage = true;
    view->LoadHTMLString(html, "https://ads.test/creative");
    for (int turn = 0; turn < 3 && view->IsLoading(); ++turn)
        foundation::RunLoop::Main().RunTurn();
    const webview::HtmlDocument tree(html);
    for (size_t i = 0; i < tree.ElementCount(); ++i)
    {
        const std::string* id = tree.Attribute(static_cast<webview::ElementIndex>(i), "id");
        if (id != nullptr && !id->empty() && id->find_first_of(" .#[>+~:,") == std::string::npos)
        {
            view->Tap("#" + *id);
            break;
        }
    }
    foundation::RunLoop::Main().RunTurn();
    // Whatever was asked was refused: no page was fetched.
    if (!view->GetRequests().empty())
        std::abort();
    view.reset();
    foundation::RunLoop::Main().RunTurn();
    return 0;
}
