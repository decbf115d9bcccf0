#pragma once

#include "Runtime/Files/AsyncOperation.h"
#include "Runtime/Web/BundleDownloadDecoder.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class OrvexWWWConnectionDelegate;

// One HTTP request of the engine over the shell's transfers: its body grows
// on the transfer's worker while the main thread reads size, progress and
// bytes, all under the request's own lock. Requests to http URLs carry the
// engine version header; a header with a line break in its name or value is
// refused (the request then ends at once with an error) rather than dropped
// or sent as a second header. A body that turns out to be a bundle archive
// is decoded while it arrives.
//
// Shared like every asynchronous operation: the script object holds the
// first reference, a waiting coroutine another.
class PlatformWebRequest : public AsyncOperation
{
public:
    using Headers = std::map<std::string, std::string>;

    // Starts the transfer; an empty body is a GET, any other a POST.
    PlatformWebRequest(const std::string& url, const std::vector<uint8_t>& body, const Headers& headers);
    // Aborts and destroys the transfer first: no callback runs afterwards.
    ~PlatformWebRequest() override;
    PlatformWebRequest(const PlatformWebRequest&) = delete;
    PlatformWebRequest& operator=(const PlatformWebRequest&) = delete;

    bool IsDone() const override;
    // Empty when there is none.
    std::string GetError() const;
    // The body received so far; the scripts see it only once done.
    std::vector<uint8_t> CopyBytes() const;
    size_t GetSize() const;
    float GetProgress() const override;
    int GetStatus() const;
    std::string GetResponseHeaders() const;
    void Abort();
    void WaitUntilDone();

    BundleDownloadDecoder* GetBundleDecoder() { return m_Decoder.get(); }

    // The receivers every request's transfer reports to; start-up installs them.
    static void InstallCallbacks();

private:
    static void OnResponse(void* record, int status, uint32_t expectedLength, const char* headerText);
    static void OnError(void* record, int code, const char* message);
    static void OnData(void* record, const uint8_t* bytes, size_t length, uint32_t expectedLength);
    static void OnUploadProgress(void* record, uint32_t written, uint32_t expected);
    static void OnFinished(void* record);

    void Fail(const std::string& error);

    mutable std::mutex m_Lock;
    std::vector<uint8_t> m_Body;
    uint32_t m_ExpectedLength = 0;
    int m_Status = 0;
    std::string m_Error;
    std::string m_ResponseHeaders;
    std::atomic<bool> m_Done{false};
    std::unique_ptr<BundleDownloadDecoder> m_Decoder;
    OrvexWWWConnectionDelegate* m_Connection = nullptr;
};
