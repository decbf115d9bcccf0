#include "platform/net/RequestOptions.h"

#include <cstring>
#include <strings.h>

namespace net
{
namespace
{
constexpr long kIdleTimeoutSeconds = 60;

bool IsTokenCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool BreaksHeader(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

void ApplyMethodAndBody(CURL* easy, const Request& request)
{
    // A HEAD response never has a body, so libcurl must not wait for one; a
    // body the request carries is not sent.
    if (request.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (!request.body.empty())
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    else if (request.method == "GET")
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    else if (request.method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    }
    else
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}
} // namespace

bool IsValidMethod(const std::string& method)
{
    if (method.empty())
        return false;
    for (char c : method)
    {
        if (!IsTokenCharacter(c))
            return false;
    }
    return true;
}

HeaderList MakeHeaderList(const HeaderFields& headers)
{
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers)
    {
        if (name.empty() || name.find(':') != std::string::npos || BreaksHeader(name) || BreaksHeader(value))
            continue;
        // libcurl sends "Name;" as a field with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // The platform never waits for a "100 Continue" before sending a body.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

void ApplyRequestOptions(CURL* easy, const Request& request, const curl_slist* headerList,
                         const Credential* credential)
{
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, const_cast<curl_slist*>(headerList));
    // A hand-set field alone would make libcurl hand the compressed body on
    // as it came; asked this way too it decodes the body, as the platform's
    // loading does, and sends the hand-set field where it stands in the
    // list instead of its own.
    const std::string* acceptEncoding = request.headers.Find("Accept-Encoding");
    if (acceptEncoding != nullptr && !BreaksHeader(*acceptEncoding))
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, acceptEncoding->c_str());
    ApplyMethodAndBody(easy, request);
    if (credential != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, credential->user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, credential->password.c_str());
    }
}
} // namespace net
