#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"
#include "Runtime/Compression/CompressionType.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <vector>

namespace
{
constexpr int kFolderAttempts = 100;

std::string RandomHexName()
{
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    std::string name;
    for (int half = 0; half < 2; ++half)
        name += FormatString("%016llx", static_cast<unsigned long long>(generator()));
    return name;
}

void EnsureMemoryFileSystemMounted()
{
    static const bool mounted =
        GetFileSystem() != nullptr && GetFileSystem()->AcquireMemoryFileSystem() != nullptr;
    (void)mounted;
}
} // namespace

AssetBundleLoadFromStreamAsyncOperation::AssetBundleLoadFromStreamAsyncOperation(
    const std::string& bundlePath, bool convertInBackground)
    : AssetBundleLoadFromAsyncOperation(bundlePath), m_ConvertInBackground(convertInBackground)
{
}

AssetBundleLoadFromStreamAsyncOperation::~AssetBundleLoadFromStreamAsyncOperation()
{
    delete m_Converter;
}

float AssetBundleLoadFromStreamAsyncOperation::GetProgress() const
{
    return m_Converter != nullptr ? m_Converter->GetProgress() : PreloadManagerOperation::GetProgress();
}

bool AssetBundleLoadFromStreamAsyncOperation::FeedData(const void* bytes, uint64_t length)
{
    if (GetResultCode() != kResultNone || m_ArchiveReader != nullptr)
        return false;
    if (m_Converter == nullptr)
        m_Converter = new ArchiveStorageConverter(this, m_ConvertInBackground);
    if (length != 0 && m_Converter->Feed(bytes, length) < 0)
    {
        SetResult(kResultDecompressFailed, nullptr);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishData()
{
    if (GetResultCode() != kResultNone || m_ArchiveReader != nullptr)
        return false;
    uint32_t crc = 0;
    const bool finished = m_Converter != nullptr && m_Converter->Finish(crc);
    delete m_Converter;
    m_Converter = nullptr;
    if (!finished)
    {
        SetResult(kResultDecompressFailed, nullptr);
        return false;
    }
    if (m_ExpectedCRC != 0 && crc != 0)
    {
        if (crc != m_ExpectedCRC)
        {
            SetResult(kResultInvalidCRC,
                      FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not "
                                   "load AssetBundle '%s'",
                                   m_ExpectedCRC, crc, GetBundlePath().c_str())
                          .c_str());
            return false;
        }
        // The rewritten stream was checked while it was written.
        m_ExpectedCRC = 0;
    }
    if (OpenArchive(m_DataFolder + "/__data", 0) == 0)
        return true;
    SetResult(kResultDecompressFailed, nullptr);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::MakeMemoryFolder(const ArchiveStorageReader& reader)
{
    EnsureMemoryFileSystemMounted();
    // The folder is named after the bundle's first entry once that is known
    // and may name a folder at all.
    std::string base = "mem:/OrvexAssetBundle";
    if (reader.IsDirectoryComplete() && !reader.GetNodes().empty())
    {
        const std::string first(reader.GetNodes()[0].path.c_str(), reader.GetNodes()[0].path.size());
        if (IsSafeArchiveEntryPath(first))
            base = "mem:/" + first;
    }
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt)
    {
        const std::string folder = base + RandomHexName();
        if (IsDirectoryCreated(folder.c_str()) || FileExists(folder.c_str()))
        {
            ReportLogMessage(FormatString("Temporary cache directory '%s' exists", folder.c_str()).c_str(), 0,
                             "", 0, kLogModeWarning);
            continue;
        }
        if (!CreateDirectory(folder.c_str()))
        {
            ReportLogMessage(
                FormatString("Failed to create temporary cache directory '%s'", folder.c_str()).c_str(), 0,
                "", 0, kLogModeWarning);
            return false;
        }
        m_DataFolder = folder;
        m_DataFolderIsCached = false;
        return true;
    }
    return false;
}

int AssetBundleLoadFromStreamAsyncOperation::OnArchiveHeaderRead(ArchiveStorageConverter& converter,
                                                                 ArchiveStorageReader& reader)
{
    if (!MakeMemoryFolder(reader))
    {
        SetResult(kResultCacheFailed, nullptr);
        return 0;
    }
    const std::string output = m_DataFolder + "/__data";
    if (!converter.OpenOutput(output.c_str(), kCompressionLz4, kConvertedChunkSize))
    {
        SetResult(kResultDecompressFailed, nullptr);
        return 0;
    }
    return 1;
}

int AssetBundleLoadFromStreamAsyncOperation::OnArchiveDirectoryRead(ArchiveStorageConverter&,
                                                                    ArchiveStorageReader& reader)
{
    bool serialized = false;
    for (const ArchiveNode& node : reader.GetNodes())
    {
        if (!IsSafeArchiveEntryPath(std::string(node.path.c_str(), node.path.size())))
        {
            SetResult(kResultNotAnAssetBundle, nullptr);
            return 0;
        }
        serialized = serialized || (node.flags & kArchiveNodeSerializedFile) != 0;
    }
    if (!serialized)
    {
        SetResult(kResultNotAnAssetBundle, nullptr);
        return 0;
    }
    return 1;
}

AssetBundleLoadFromFileAsyncOperation::AssetBundleLoadFromFileAsyncOperation(const std::string& path,
                                                                             uint64_t offset)
    : AssetBundleLoadFromStreamAsyncOperation(path, false), m_Path(path), m_Offset(offset)
{
}

void AssetBundleLoadFromFileAsyncOperation::ConvertFile()
{
    FileAccessor file;
    if (!file.Open(m_Path.c_str(), FileOpenMode::Read))
        return;
    const uint64_t length = file.Size();
    if (!file.Seek(static_cast<int64_t>(m_Offset), FileSeekOrigin::Begin))
        return;
    std::vector<uint8_t> piece(static_cast<size_t>(std::min(kReadPieceSize, std::max<uint64_t>(length, 1))));
    for (;;)
    {
        uint64_t got = 0;
        if (!file.Read(piece.size(), piece.data(), &got) || got == 0)
            break;
        if (!FeedData(piece.data(), got))
            break;
    }
    file.Close();
    FinishData();
}
