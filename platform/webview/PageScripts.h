#pragma once
// The script engine of one web view's page: a Duktape heap of its own, on the
// main thread only. The page sees `navigator.userAgent` (the device
// profile's) and `window`, the global object; assigning `location`,
// `location.href` or `window.location`, or calling `location.assign` or
// `location.replace`, asks for a navigation, which the view carries out after
// the script (never inside it, so the script cannot pull the view away under
// itself).
//
// Every evaluation stops at kScriptTimeLimit of the steady clock: a page
// that loops forever costs the game that long, then its script ends with an
// error and the page goes on. A page's inline scripts share one such limit
// (RunPageScripts). The heap holds at most kScriptHeapLimit bytes: beyond
// that an allocation fails and the script that asked ends with an error.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace webview
{
inline constexpr std::chrono::milliseconds kScriptTimeLimit{500};
inline constexpr size_t kScriptHeapLimit = size_t{64} << 20;

class PageScripts
{
public:
    using NavigationRequest = std::function<void(const std::string& url)>;

    PageScripts(const std::string& userAgent, NavigationRequest navigate);
    ~PageScripts();
    PageScripts(const PageScripts&) = delete;
    PageScripts& operator=(const PageScripts&) = delete;

    // The value of the last statement as UTF-8 text (ScriptText.h): "" for
    // undefined and null, none when the script failed (a syntax error, a
    // throw, the time limit).
    std::optional<std::string> Evaluate(const std::string& script);

    // Runs the scripts in order within one time limit; those left when it
    // has passed do not run. `stillWanted` is asked after each script.
    void RunPageScripts(const std::vector<std::string>& scripts, const std::function<bool()>& stillWanted);

    // The bodies of the page's inline <script> elements, in document order;
    // elements with a "src" are left out (pages load no sub-resources here).
    static std::vector<std::string> InlineScripts(const std::string& html);

private:
    struct Heap;
    std::unique_ptr<Heap> m;
};
} // namespace webview
