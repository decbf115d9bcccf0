#include "platform/net/UrlLoadingTexts.h"

#include <curl/curl.h>

namespace net
{
namespace
{
struct StatusPhrase
{
    int status;
    const char* phrase;
};

const StatusPhrase kStatusPhrases[] = {
    {100, "continue"},
    {101, "switching protocols"},
    {200, "no error"},
    {201, "created"},
    {202, "accepted"},
    {203, "non-authoritative information"},
    {204, "no content"},
    {205, "reset content"},
    {206, "partial content"},
    {300, "multiple choices"},
    {301, "moved permanently"},
    {302, "found"},
    {303, "see other"},
    {304, "not modified"},
    {305, "use proxy"},
    {307, "temporarily redirected"},
    {308, "permanently redirected"},
    {400, "bad request"},
    {401, "unauthorized"},
    {402, "payment required"},
    {403, "forbidden"},
    {404, "not found"},
    {405, "method not allowed"},
    {406, "unacceptable"},
    {407, "proxy authentication required"},
    {408, "request timed out"},
    {409, "conflict"},
    {410, "no longer exists"},
    {411, "length required"},
    {412, "precondition failed"},
    {413, "request too large"},
    {414, "requested URL too long"},
    {415, "unsupported media type"},
    {416, "requested range not satisfiable"},
    {417, "expectation failed"},
    {422, "unprocessable entity"},
    {429, "too many requests"},
    {500, "internal server error"},
    {501, "unimplemented"},
    {502, "bad gateway"},
    {503, "service unavailable"},
    {504, "gateway timed out"},
    {505, "unsupported version"},
};

struct UrlErrorText
{
    int code;
    const char* description;
};

const UrlErrorText kUrlErrorTexts[] = {
    {kUrlErrorUnknown, "An unknown error occurred."},
    {kUrlErrorCancelled, "cancelled"},
    {kUrlErrorBadURL, "The URL is not valid."},
    {kUrlErrorTimedOut, "The request timed out."},
    {kUrlErrorUnsupportedURL, "unsupported URL"},
    {kUrlErrorCannotFindHost, "A server with the specified hostname could not be found."},
    {kUrlErrorCannotConnectToHost, "Could not connect to the server."},
    {kUrlErrorNetworkConnectionLost, "The network connection was lost."},
    {kUrlErrorHTTPTooManyRedirects, "too many HTTP redirects"},
    {kUrlErrorBadServerResponse, "The server returned a response that could not be understood."},
    {kUrlErrorUserCancelledAuthentication, "The server asked for credentials that could not be given."},
    {kUrlErrorCannotParseResponse, "cannot parse response"},
    {kUrlErrorDataLengthExceedsMaximum, "resource exceeds maximum size"},
    {kUrlErrorSecureConnectionFailed, "A secure connection to the server could not be made."},
    {kUrlErrorServerCertificateUntrusted, "The certificate for this server is invalid."},
};
} // namespace

const char* LocalizedStringForStatusCode(int statusCode)
{
    for (const StatusPhrase& entry : kStatusPhrases)
    {
        if (entry.status == statusCode)
            return entry.phrase;
    }
    switch (statusCode / 100)
    {
    case 1:
        return "informational";
    case 2:
        return "success";
    case 3:
        return "redirected";
    case 4:
        return "client error";
    case 5:
        return "server error";
    default:
        return "unknown";
    }
}

const char* LocalizedDescriptionForUrlError(int code)
{
    for (const UrlErrorText& entry : kUrlErrorTexts)
    {
        if (entry.code == code)
            return entry.description;
    }
    return kUrlErrorTexts[0].description;
}

int UrlErrorForCurlResult(int curlResult)
{
    switch (static_cast<CURLcode>(curlResult))
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return kUrlErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT:
        return kUrlErrorBadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
        return kUrlErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return kUrlErrorCannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return kUrlErrorTimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return kUrlErrorNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        return kUrlErrorBadServerResponse;
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return kUrlErrorCannotParseResponse;
    case CURLE_SSL_CONNECT_ERROR:
        return kUrlErrorSecureConnectionFailed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return kUrlErrorServerCertificateUntrusted;
    default:
        return kUrlErrorUnknown;
    }
}
} // namespace net
