#pragma once

#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class ArchiveStorageReader;
class AssetBundle;

// Turns a bundle archive into a loaded, registered AssetBundle: opens the
// archive and checks its CRC, then on the main thread mounts its serialized
// files, checks them against the running engine and finds or makes the
// bundle object. Every failure ends in one result code and message; the
// first failure wins.
class AssetBundleLoadFromAsyncOperation : public PreloadManagerOperation
{
public:
    enum ResultCode : int32_t
    {
        kResultNone = 0,
        kResultCancelled = 1,
        kResultInvalidCRC = 2,
        kResultCacheFailed = 3,
        kResultNotAnAssetBundle = 4,
        kResultNoSerializedData = 5,
        kResultIncompatible = 6,
        kResultAlreadyLoaded = 7,
        kResultReadFailed = 8,
        kResultDecompressFailed = 9,
    };

    // Holds two references: the starter's and the one the completion drops.
    explicit AssetBundleLoadFromAsyncOperation(const std::string& bundlePath);
    ~AssetBundleLoadFromAsyncOperation() override;

    // Only the first non-zero code counts; a null message takes the code's own.
    void SetResult(int32_t code, const char* message);
    int32_t GetResultCode() const { return m_ResultCode.load(std::memory_order_seq_cst); }
    std::string GetErrorMessage() const;
    int32_t GetResultInstanceID() const { return m_ResultInstanceID.load(std::memory_order_seq_cst); }

    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    void SetCompatibilityChecks(bool enabled) { m_CompatibilityChecks = enabled; }
    const std::string& GetBundlePath() const { return m_BundlePath; }

    // -1 failure, 0 readable in place, 1 must be converted first.
    int OpenArchive(const std::string& path, uint64_t offset);

    void Perform() override {}
    void IntegrateMainThread() override;
    // Integrates on the calling thread, reports a failure and drops the
    // completion's reference.
    void Complete();

    // The default text of a code, its "%s" filled with the bundle path.
    static std::string DefaultMessage(int32_t code, const std::string& bundlePath);

protected:
    // The converted data's folder, given to the bundle on success and
    // otherwise deleted with the operation.
    std::string m_DataFolder;
    bool m_DataFolderIsCached = false;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    uint32_t m_ExpectedCRC = 0;

private:
    bool CheckCRC();
    bool IntegrateArchive();
    bool CheckTypes(const std::string& path);
    void CreateBundleObject(const std::string& firstFile);
    void CloseFiles(const std::vector<std::string>& files);
    void DeleteReader();

    std::atomic<int32_t> m_ResultInstanceID{0};
    std::atomic<int32_t> m_ResultCode{0};
    std::string m_ErrorMessage;
    mutable Mutex m_MessageMutex;
    std::string m_BundlePath;
    bool m_CompatibilityChecks = true;
};
