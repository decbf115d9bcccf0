#pragma once
// The HTTP transfers that carry the engine's web requests. The engine creates
// one transfer per request on its own thread and hears of it through the
// callbacks it installs; every callback arrives on the transfer's worker
// thread, never on the engine's thread.

#include "platform/net/HeaderFields.h"

#include <cstddef>
#include <cstdint>

class OrvexWWWConnectionDelegate;

// The engine's receivers of a transfer's events; each takes the request
// record the transfer was created with. Installed before the first transfer;
// a transfer keeps the receivers that were installed when it was created.
struct WebRequestCallbacks
{
    // After any error report for the same response. Expected length 0 means
    // unknown; the header text may be null.
    void (*reportResponse)(void* record, int status, uint32_t expectedLength, const char* headerText);
    // An HTTP status of 400 or more with its phrase, or a failed connection
    // with its (negative) URL-loading code and description.
    void (*reportError)(void* record, int code, const char* message);
    void (*reportData)(void* record, const uint8_t* bytes, size_t length, uint32_t expectedLength);
    void (*reportUploadProgress)(void* record, uint32_t totalWritten, uint32_t totalExpected);
    // A successful end, or the end after a failed connection's error report.
    void (*reportFinished)(void* record);
};
void SetWebRequestCallbacks(const WebRequestCallbacks& callbacks);

// Creates the transfer; the caller owns the one reference it returns. The
// method is the request line's ("GET", "POST", ...); headers may be null.
OrvexWWWConnectionDelegate* CreateWebConnection(void* record, const char* method,
                                                const net::HeaderFields* headers, const char* url);
// Attaches the body (none when null or empty) and starts the worker. With
// blocking 1 it returns once the transfer is done, and a redirect ends the
// transfer with a response whose "Location" names the target.
void StartWebConnection(OrvexWWWConnectionDelegate* delegate, const void* body, uint32_t length,
                        int blocking);
bool IsWebConnectionDone(OrvexWWWConnectionDelegate* delegate);
void WaitForWebConnection(OrvexWWWConnectionDelegate* delegate);
// After it returns no callback for this transfer runs or will run, so the
// engine may free its record at once. It waits for a callback under way, so
// the engine must not call it while holding a lock its callbacks take.
void AbortWebConnection(OrvexWWWConnectionDelegate* delegate);
// Releases the caller's reference; no callback runs after it returns.
void DestroyWebConnection(OrvexWWWConnectionDelegate* delegate);
