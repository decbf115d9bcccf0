#pragma once
// Stands in for the shared cookie storage (NSHTTPCookieStorage): one cookie
// jar for the process, which every request that handles cookies reads and
// fills. It is a libcurl share whose cookie data is locked, so transfers on
// any number of workers use it at once.

#include <curl/curl.h>

namespace net
{
// Makes the transfer on `easy` send the jar's cookies and keep those it is sent.
void UseSharedCookies(CURL* easy);

// Forgets every cookie of the jar.
void ClearSharedCookies();
} // namespace net
