#pragma once

#include "Runtime/Web/BundleDownloadDecoder.h"
#include "Runtime/Web/WebDownload.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class OrvexWWWConnectionDelegate;

// The error a transfer's error report leaves on its request: an HTTP status
// (above 0) with its phrase, or a failed connection's description; never
// empty, since an empty error reads as success.
std::string WebRequestErrorText(int code, const char* message);

// One HTTP request of the engine over the shell's transfers: its body grows
// on the transfer's worker while the main thread reads size, progress and
// bytes, all under the request's own lock. Requests to http URLs carry the
// engine version header; a header with a line break in its name or value is
// refused (the request then ends at once with an error) rather than dropped
// or sent as a second header. A "file:" URL is read from the disk at once, on
// the calling thread, with no transfer and no headers; a file that cannot be
// read ends the request with an error. A body that turns out to be a bundle archive
// is decoded while it arrives.
//
// A cache entry name makes a bundle body stored in the bundle cache as it is
// decoded.
//
// Shared like every asynchronous operation: the script object holds the
// first reference, a waiting coroutine another.
class PlatformWebRequest : public WebDownload
{
public:
    using Headers = std::map<std::string, std::string>;

    // Starts the transfer; an empty body is a GET, any other a POST.
    PlatformWebRequest(const std::string& url, const std::vector<uint8_t>& body, const Headers& headers,
                       const std::string& cacheEntryName = "", uint32_t expectedCRC = 0);
    // Aborts and destroys the transfer first: no callback runs afterwards.
    ~PlatformWebRequest() override;
    PlatformWebRequest(const PlatformWebRequest&) = delete;
    PlatformWebRequest& operator=(const PlatformWebRequest&) = delete;

    bool IsDone() const override;
    // Empty when there is none.
    std::string GetError() const override;
    bool CanReadBody() const override { return true; }
    // The scripts see the body only once done.
    std::vector<uint8_t> CopyBytes() const override;
    size_t GetSize() const;
    float GetProgress() const override;
    int GetStatus() const;
    std::string GetResponseHeaders() const override;
    // The priority of the body's conversion when it is a bundle.
    int32_t GetPriority() const override;
    void SetPriority(int32_t priority) override;
    void Abort() override;
    void WaitUntilDone() override;
    int32_t TakeAssetBundleInstanceID() override;

    BundleDownloadDecoder* GetBundleDecoder() { return m_Decoder.get(); }
    // Once done: the body was a bundle and its conversion failed.
    bool BundleDecodingFailed() const;
    bool CachesBundle() const { return m_CachesBundle; }

    // The receivers every request's transfer reports to; start-up installs them.
    static void InstallCallbacks();

private:
    static void OnResponse(void* record, int status, uint32_t expectedLength, const char* headerText);
    static void OnError(void* record, int code, const char* message);
    static void OnData(void* record, const uint8_t* bytes, size_t length, uint32_t expectedLength);
    static void OnUploadProgress(void* record, uint32_t written, uint32_t expected);
    static void OnFinished(void* record);

    void Fail(const std::string& error);
    void ReadLocalFile(const std::string& path);

    mutable std::mutex m_Lock;
    std::vector<uint8_t> m_Body;
    uint32_t m_ExpectedLength = 0;
    int m_Status = 0;
    std::string m_Error;
    std::string m_ResponseHeaders;
    std::atomic<bool> m_Done{false};
    bool m_CachesBundle = false;
    std::unique_ptr<BundleDownloadDecoder> m_Decoder;
    OrvexWWWConnectionDelegate* m_Connection = nullptr;
};
