/*
 * Passes a download's bytes to a bundle conversion once their signature is recognised, and drops
 * them if they turn out to be something else. Feed collects the first pieces until the sniffer
 * decides, creates the operation for an archive and streams later pieces straight to it. After the
 * end or a failure, the main thread takes the instance id, which integrates the operation on the
 * first call only.
 */
#include "Runtime/Web/BundleDownloadDecoder.h"

#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/Web/ArchiveSignatureSniffer.h"

BundleDownloadDecoder::BundleDownloadDecoder(const std::string& url, uint32_t crc, const std::string& cacheEntryName)
    : m_URL(url), m_ExpectedCRC(crc), m_CacheEntryName(cacheEntryName)
{
}

BundleDownloadDecoder::~BundleDownloadDecoder()
{
    if (m_Operation != nullptr)
    {
        // The completion's reference is dropped only by integration.
        if (!m_Integrated)
            m_Operation->Release();
        m_Operation->Release();
    }
}

void BundleDownloadDecoder::Feed(const uint8_t* bytes, size_t size, bool done)
{
    if (m_FedLast)
        return;
    if (!m_Decided)
    {
        m_Held.insert(m_Held.end(), bytes, bytes + size);
        const ArchiveSignatureVerdict verdict = SniffDownloadedArchive(m_Held.data(), m_Held.size(), done);
        // The sniffer never answers undecided when done is set, so the last call gets past this
        // return and reaches the finishing step below.
        if (verdict == ArchiveSignatureVerdict::kUndecided)
            return;
        m_Decided = true;
        if (verdict == ArchiveSignatureVerdict::kArchive)
        {
            m_Operation = new AssetBundleLoadFromStreamAsyncOperation(m_URL, true);
            m_Operation->SetExpectedCRC(m_ExpectedCRC);
            m_Operation->SetCacheEntryName(m_CacheEntryName);
            m_Operation->SetPriority(m_Priority);
            // Everything held goes in at once, including pieces from earlier calls and the current
            // one, so the conversion sees the body from its first byte.
            m_Operation->FeedData(m_Held.data(), m_Held.size());
        }
        m_Held.clear();
        m_Held.shrink_to_fit();
    }
    else if (m_Operation != nullptr && size != 0)
    {
        m_Operation->FeedData(bytes, size);
    }
    if (done)
    {
        m_FedLast = true;
        if (m_Operation != nullptr)
            m_Operation->FinishData();
    }
}

void BundleDownloadDecoder::SetPriority(int32_t priority)
{
    // Remembered even without an operation, since Feed applies it when it creates one.
    m_Priority = priority;
    if (m_Operation != nullptr)
        m_Operation->SetPriority(priority);
}

int32_t BundleDownloadDecoder::GetPriority() const
{
    return m_Operation != nullptr ? m_Operation->GetPriority() : m_Priority;
}

bool BundleDownloadDecoder::IsDone() const
{
    // A conversion that fails early counts as done before the download ends.
    return m_FedLast || (m_Operation != nullptr && m_Operation->GetResultCode() != 0);
}

int32_t BundleDownloadDecoder::GetResultCode() const
{
    return m_Operation != nullptr ? m_Operation->GetResultCode() : 0;
}

int32_t BundleDownloadDecoder::TakeAssetBundleInstanceID()
{
    if (m_Operation == nullptr || !IsDone())
        return 0;
    if (!m_Integrated)
    {
        // Later calls return the stored id, because Complete must not run twice on one operation.
        m_Integrated = true;
        m_Operation->Complete();
        m_InstanceID = m_Operation->GetResultInstanceID();
    }
    return m_InstanceID;
}
