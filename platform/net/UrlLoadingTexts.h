#pragma once
// Stands in for the texts of the platform's URL loading: the localized phrase
// of an HTTP status code, and the negative error codes of the URL-loading
// domain with their localized descriptions. Every text the transfer layer
// hands on comes from the tables behind these functions.

namespace net
{
enum UrlErrorCode : int
{
    kUrlErrorUnknown = -1,
    kUrlErrorCancelled = -999,
    kUrlErrorBadURL = -1000,
    kUrlErrorTimedOut = -1001,
    kUrlErrorUnsupportedURL = -1002,
    kUrlErrorCannotFindHost = -1003,
    kUrlErrorCannotConnectToHost = -1004,
    kUrlErrorNetworkConnectionLost = -1005,
    kUrlErrorHTTPTooManyRedirects = -1007,
    kUrlErrorBadServerResponse = -1011,
    kUrlErrorUserCancelledAuthentication = -1012,
    kUrlErrorCannotParseResponse = -1017,
    kUrlErrorDataLengthExceedsMaximum = -1103,
    kUrlErrorSecureConnectionFailed = -1200,
    kUrlErrorServerCertificateUntrusted = -1202,
};

// The phrase for a status code; codes without one of their own get the phrase
// of their class ("client error" for 4xx, ...), others "unknown".
const char* LocalizedStringForStatusCode(int statusCode);

// The description of a URL-loading error code; unknown codes get the one of
// kUrlErrorUnknown.
const char* LocalizedDescriptionForUrlError(int code);

// The URL-loading error code for a libcurl result code (CURLcode).
int UrlErrorForCurlResult(int curlResult);
} // namespace net
