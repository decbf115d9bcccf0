/*
 * Holds the offline page as one HTML literal with inline styling and no scripts, images or style
 * sheets, so rendering it needs no further request.
 */
#include "publisher/referralstore/VKROfflinePage.h"

namespace referralstore
{
const char* const kVKROfflinePage =
    "<!DOCTYPE html>\n"
    "<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
    "<title>Offline</title></head>\n"
    "<body style=\"background:#015ea4;color:#fff;font-family:sans-serif;text-align:center;padding-top:40%\">\n"
    "<h1>No connection</h1>\n"
    "<p>The store needs the internet. Please try again later.</p>\n"
    "</body></html>\n";
} // namespace referralstore
