/*
 * Runs one web request and gathers its body, headers, status and error while a bundle decoder sees
 * the same bytes. The connection layer reports through static callbacks that get the request back
 * as their record pointer; a local file is pushed through the same callbacks inside the
 * constructor. Callbacks and getters share the results under m_Lock, while m_Done is set last, so
 * a caller that sees the request done finds its results in place.
 */
#include "Runtime/Web/PlatformWebRequest.h"

#include "Classes/Orvex/WWWConnection.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/Web/FileURL.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

bool IsHttpURL(const std::string& url)
{
    return url.size() > 3 && url.compare(0, 4, "http") == 0;
}
} // namespace

void PlatformWebRequest::InstallCallbacks()
{
    SetWebRequestCallbacks({&OnResponse, &OnError, &OnData, &OnUploadProgress, &OnFinished});
}

PlatformWebRequest::PlatformWebRequest(const std::string& url, const std::vector<uint8_t>& body,
                                       const Headers& headers, const std::string& cacheEntryName,
                                       uint32_t expectedCRC)
    : m_CachesBundle(!cacheEntryName.empty())
{
    net::HeaderFields fields;
    for (const auto& [name, value] : headers)
    {
        // A line break would end the field early and turn the rest into a header line of its own.
        // Failing here leaves both the decoder and the connection null, which is why other methods
        // test for them.
        if (HasLineBreak(name) || HasLineBreak(value))
        {
            Fail("Invalid header: a header name or value holds a line break");
            return;
        }
        fields.Set(name, value);
    }
    m_Decoder = std::make_unique<BundleDownloadDecoder>(url, expectedCRC, cacheEntryName);
    // A file request is already finished when the constructor returns and never has a connection.
    if (const std::optional<std::string> path = LocalPathOfFileURL(url))
    {
        ReadLocalFile(*path);
        return;
    }
    // The prefix also covers "https". The field must be set before the connection is created from
    // the fields.
    if (IsHttpURL(url))
        fields.Set("X-Orvex-Version", kEngineVersionString);
    m_Connection = CreateWebConnection(this, body.empty() ? "GET" : "POST", &fields, url.c_str());
    StartWebConnection(m_Connection, body.empty() ? nullptr : body.data(), static_cast<uint32_t>(body.size()), 0);
}

PlatformWebRequest::~PlatformWebRequest()
{
    if (m_Connection != nullptr)
    {
        // The callbacks hold a raw pointer to this request, so the transfer is stopped before the
        // members they use are destroyed.
        AbortWebConnection(m_Connection);
        DestroyWebConnection(m_Connection);
    }
}

void PlatformWebRequest::ReadLocalFile(const std::string& path)
{
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    // A directory can be opened as a stream on some systems, so the path must also name a regular
    // file.
    if (!std::filesystem::is_regular_file(path, error) || !file)
    {
        Fail("Couldn't open file " + path);
        return;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An empty file still goes through both callbacks; the final one makes the decoder settle on
    // "not an archive".
    OnData(this, bytes.data(), bytes.size(), static_cast<uint32_t>(bytes.size()));
    OnFinished(this);
}

void PlatformWebRequest::Fail(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Error = error;
    // Set after the error text, so whoever sees the request done can read why.
    m_Done.store(true);
}

void PlatformWebRequest::OnResponse(void* record, int status, uint32_t expectedLength, const char* headerText)
{
    auto& request = *static_cast<PlatformWebRequest*>(record);
    std::lock_guard<std::mutex> lock(request.m_Lock);
    request.m_Status = status;
    request.m_ExpectedLength = expectedLength;
    request.m_ResponseHeaders = headerText != nullptr ? headerText : "";
}

std::string WebRequestErrorText(int code, const char* message)
{
    // An HTTP status comes with its phrase; a failed connection with its description.
    const std::string text = message != nullptr ? message : "";
    // Code 404 with "Not Found" gives "404 Not Found"; code -1 without a message gives "Unknown
    // error (code -1)".
    if (code > 0)
        return text.empty() ? std::to_string(code) : std::to_string(code) + " " + text;
    return text.empty() ? "Unknown error (code " + std::to_string(code) + ")" : text;
}

void PlatformWebRequest::OnError(void* record, int code, const char* message)
{
    auto& request = *static_cast<PlatformWebRequest*>(record);
    std::lock_guard<std::mutex> lock(request.m_Lock);
    // Only records the text; the request isn't done until OnFinished or Fail says so.
    request.m_Error = WebRequestErrorText(code, message);
}

void PlatformWebRequest::OnData(void* record, const uint8_t* bytes, size_t length, uint32_t expectedLength)
{
    auto& request = *static_cast<PlatformWebRequest*>(record);
    std::lock_guard<std::mutex> lock(request.m_Lock);
    request.m_Body.insert(request.m_Body.end(), bytes, bytes + length);
    request.m_ExpectedLength = expectedLength;
    // Feeding under m_Lock keeps it from overlapping a priority change, which takes the same lock.
    // The body is kept as well, so the bytes stay available whether or not they form a bundle.
    request.m_Decoder->Feed(bytes, length, false);
}

void PlatformWebRequest::OnUploadProgress(void*, uint32_t, uint32_t) {}

void PlatformWebRequest::OnFinished(void* record)
{
    auto& request = *static_cast<PlatformWebRequest*>(record);
    {
        std::lock_guard<std::mutex> lock(request.m_Lock);
        // After an error the decoder isn't told that the body ended, so a conversion never takes a
        // broken-off body for a complete one.
        if (request.m_Error.empty())
            request.m_Decoder->Feed(nullptr, 0, true);
    }
    // Comes after the last Feed, since taking the bundle depends on the decoder having seen the
    // end.
    request.m_Done.store(true);
}

int32_t PlatformWebRequest::GetPriority() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The decoder is null only when a header was rejected.
    return m_Decoder != nullptr ? m_Decoder->GetPriority() : kNormalPriority;
}

void PlatformWebRequest::SetPriority(int32_t priority)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Decoder != nullptr)
        m_Decoder->SetPriority(priority);
}

bool PlatformWebRequest::IsDone() const
{
    return m_Done.load();
}

std::string PlatformWebRequest::GetError() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Error;
}

std::vector<uint8_t> PlatformWebRequest::CopyBytes() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Body;
}

size_t PlatformWebRequest::GetSize() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Body.size();
}

float PlatformWebRequest::GetProgress() const
{
    // A finished request reports 1 even if it failed or its length was never known.
    if (IsDone())
        return 1.0f;
    std::lock_guard<std::mutex> lock(m_Lock);
    // An expected length of 0 gives no ratio, so progress stays 0 until the end. With 50 of 200
    // bytes received it is 0.25.
    return m_ExpectedLength == 0 ? 0.0f : static_cast<float>(m_Body.size()) / static_cast<float>(m_ExpectedLength);
}

int PlatformWebRequest::GetStatus() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Status;
}

std::string PlatformWebRequest::GetResponseHeaders() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ResponseHeaders;
}

void PlatformWebRequest::Abort()
{
    // Never under m_Lock: the abort waits for a callback under way, which takes it.
    if (m_Connection == nullptr || IsDone())
        return;
    AbortWebConnection(m_Connection);
    Fail("aborted");
}

int32_t PlatformWebRequest::TakeAssetBundleInstanceID()
{
    // Gives 0 while the request runs, even if the conversion has already failed.
    return IsDone() && m_Decoder != nullptr ? m_Decoder->TakeAssetBundleInstanceID() : 0;
}

bool PlatformWebRequest::BundleDecodingFailed() const
{
    // A body that is no bundle has result code 0, so an ordinary download never counts as a
    // decoding failure.
    return IsDone() && m_Decoder != nullptr && m_Decoder->GetResultCode() != 0;
}

void PlatformWebRequest::WaitUntilDone()
{
    // Without a connection the request was already settled in the constructor, so there is nothing
    // to wait for.
    if (m_Connection != nullptr)
        WaitForWebConnection(m_Connection);
}
