#pragma once
// Stands in for the request, response and credential objects of the
// platform's URL loading.

#include "platform/net/HeaderFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace net
{
struct Request
{
    std::string url;
    std::string method = "GET";
    HeaderFields headers;
    std::vector<uint8_t> body;
    // Whether the shared cookie jar (SharedCookies.h) is read and filled.
    bool handlesCookies = false;
    // Seconds from the start after which a run-loop connection gives up,
    // whatever has arrived (LoopConnection.h); the worker form keeps
    // libcurl's own 60 seconds.
    double timeoutInterval = 60.0;
};

struct Response
{
    std::string url;
    int statusCode = 0;
    // The announced body length; -1 when the response announces none.
    int64_t expectedContentLength = -1;
    HeaderFields headers;
};

struct Credential
{
    std::string user;
    std::string password;
};

struct Error
{
    int code = 0; // a URL-loading error code (UrlLoadingTexts.h)
    std::string description;
};
} // namespace net
