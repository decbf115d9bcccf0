#pragma once
// Sets a libcurl handle up for one HTTP exchange of a request: the URL, the
// method, the body and the header fields, under the transport rules every
// transfer of this layer keeps (http and https only, certificates verified,
// no signals, no automatic redirects, an idle time-out).

#include "platform/net/Messages.h"

#include <curl/curl.h>
#include <memory>

namespace net
{
struct HeaderListDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// True when the method can go on the request line as it is (an HTTP token).
bool IsValidMethod(const std::string& method);

// The request's fields as libcurl takes them, in their order. Fields whose
// name or value would break the header apart (line breaks, a colon in the
// name) are left out. "Accept-Encoding" stays in its place; ApplyRequestOptions
// also hands it to libcurl so that the body arrives decoded.
HeaderList MakeHeaderList(const HeaderFields& headers);

// Resets the handle and sets the request on it; the request and the header
// list must outlive the exchange. A credential is sent with basic
// authentication.
void ApplyRequestOptions(CURL* easy, const Request& request, const curl_slist* headerList,
                         const Credential* credential);
} // namespace net
