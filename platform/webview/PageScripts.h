#pragma once
// The script engine of one web view: a Duktape heap of its own, on the main
// thread only, whose global object stays while the view shows one page after
// another from text (so a script run before the page, like an ad library's
// bridge, sees the page's elements and events), until the view loads a URL.
//
// The page sees `navigator.userAgent` (the device profile's), `window` (the
// global object), `document` over the host's element tree (getElementById,
// querySelector, getElementsByTagName, body, createEvent, events), elements
// (attributes, listeners, click), `location` (reading it gives the page's
// URL; assigning it, `location.href`, `document.location`, or calling
// assign, replace or reload asks the host for a navigation), `setTimeout`,
// `setInterval` and their clears as timers of the main run loop on the clock
// service, `console` (lines go to the log) and dialogs that do nothing. The
// host carries a navigation out after the script, never inside it, so a
// script cannot pull the view away under itself.
//
// Everything a page runs in one run-loop turn (evaluations, its inline
// scripts, event dispatches, timer callbacks) shares kScriptTimeLimit of the
// steady clock, however often the host calls in; timers due once that is
// spent fire on a later turn. A page that loops forever costs the game that
// long per turn, then its script ends with an error and the page goes on; a
// script given once the limit is spent gets some ten thousand instructions
// (a short one ends, a long one fails). The heap
// holds at most kScriptHeapLimit bytes: beyond that an allocation fails and
// the script that asked ends with an error. At most kPendingTimerLimit timers
// wait at once; a page asking for more gets none (id 0).

#include "platform/webview/HtmlDocument.h"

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
inline constexpr size_t kPendingTimerLimit = 10000;

// What a page's scripts reach outside their heap.
class PageHost
{
public:
    virtual ~PageHost() = default;
    // The element tree shown; none before the first page.
    virtual HtmlDocument* Document() = 0;
    virtual std::string DocumentURL() = 0;
    // Both are carried out after the running script.
    virtual void NavigateFromScript(const std::string& url) = 0;
    virtual void ReloadFromScript() = 0;
    // A script set the "src" of an iframe; its navigation too comes later.
    virtual void FrameSourceChanged(ElementIndex iframe) = 0;
};

class PageScripts
{
public:
    PageScripts(const std::string& userAgent, PageHost& host);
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

    // The host shows a new element tree: the elements the scripts held go.
    void DocumentChanged();
    // "DOMContentLoaded" to the document, then "load" to the window.
    void DispatchLoadEvents();
    // A user's click on the element: the event goes through its ancestry;
    // answers the link the click then follows, none when it follows none
    // (no anchor, a cancelled event, a "javascript:" link run instead).
    std::optional<std::string> DispatchTap(ElementIndex element);

private:
    struct Heap;
    std::unique_ptr<Heap> m;
};
} // namespace webview
