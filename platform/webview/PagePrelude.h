#pragma once
// The script that gives a page its window, document, elements, events,
// location, timers, console and dialogs, built over the native calls of
// PageScripts.cpp. It is a function of (global, native) and answers the hooks
// the native side calls: resetDocument(), dispatchLoad(), tapped(index) and
// fireTimer(id).

namespace webview
{
extern const char kPagePrelude[];
} // namespace webview
