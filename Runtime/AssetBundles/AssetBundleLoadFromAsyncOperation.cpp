/*
 * Turns an archive on disk into a registered AssetBundle. OpenArchive reads the directory and
 * checks the CRC, then IntegrateMainThread mounts the archive, opens its serialized files,
 * compares their type hashes with the running build and finds or makes the bundle object. The
 * first result code recorded wins and stops later integration. The operation owns the reader and
 * data folder until CreateBundleObject passes both to the bundle; if it never gets that far, the
 * failure paths and the destructor give them back.
 */
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"
#include "Runtime/AssetBundles/UnloadAssetBundle.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Caching/Cache.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kPersistentOpenForBundle = 256;
constexpr uint64_t kCRCPieceSize = 32768;

// Copied as bytes, so the stored array needn't have the type or alignment of the hash's 64-bit
// words.
Hash128 StoredTypeHash(const SerializedType& type)
{
    Hash128 hash;
    std::memcpy(hash.u64, type.oldTypeHash, sizeof(hash.u64));
    return hash;
}

Hash128 StoredScriptID(const SerializedType& type)
{
    Hash128 hash;
    std::memcpy(hash.u64, type.scriptIDHash, sizeof(hash.u64));
    return hash;
}
} // namespace

AssetBundleLoadFromAsyncOperation::AssetBundleLoadFromAsyncOperation(const std::string& bundlePath)
    : m_BundlePath(bundlePath)
{
    // This extra reference keeps the operation alive until Complete releases it.
    Retain();
}

AssetBundleLoadFromAsyncOperation::~AssetBundleLoadFromAsyncOperation()
{
    DeleteReader();
    // A cache folder is only given back; an unfinished one stays in "Temp"
    // until the next start cleans it.
    if (!m_DataFolder.empty() && m_DataFolderIsCached)
        GetBundleCache().Release(m_DataFolder);
    else if (!m_DataFolder.empty())
        DeleteFileOrDirectoryRecursive(m_DataFolder.c_str());
}

std::string AssetBundleLoadFromAsyncOperation::DefaultMessage(int32_t code, const std::string& bundlePath)
{
    const char* format = nullptr;
    switch (code)
    {
    case kResultCancelled:
        format = "Cancelled loading AssetBundle '%s'.";
        break;
    case kResultInvalidCRC:
        format = "AssetBundle '%s' has invalid crc!";
        break;
    case kResultCacheFailed:
        format = "Failed to initialize cache for the AssetBundle '%s'.";
        break;
    case kResultNotAnAssetBundle:
        format = "The '%s' file is not a valid AssetBundle.";
        break;
    case kResultNoSerializedData:
        format = "The AssetBundle '%s' can't be loaded because it doesn't have serialized data.";
        break;
    case kResultIncompatible:
        format =
            "The AssetBundle '%s' can't be loaded because it was not built with the right version or build "
            "target.";
        break;
    case kResultAlreadyLoaded:
        format =
            "The AssetBundle '%s' can't be loaded because another AssetBundle with the same files is already "
            "loaded.";
        break;
    case kResultReadFailed:
        format = "Failed to read data for the AssetBundle '%s'.";
        break;
    case kResultDecompressFailed:
        format = "Failed to decompress data for the AssetBundle '%s'.";
        break;
    default:
        format = "The AssetBundle '%s' can't be loaded because of internal error.";
        break;
    }
    return FormatString(format, bundlePath.c_str());
}

void AssetBundleLoadFromAsyncOperation::SetResult(int32_t code, const char* message)
{
    // The exchange succeeds only while no result is recorded, so the first failure keeps its code
    // and message. After a CRC mismatch, for example, a later general read failure changes
    // neither.
    int32_t expected = kResultNone;
    if (code == kResultNone ||
        !m_ResultCode.compare_exchange_strong(expected, code, std::memory_order_seq_cst))
        return;
    Mutex::AutoLock lock(m_MessageMutex);
    // A null message selects the standard text for the code.
    m_ErrorMessage = message != nullptr ? std::string(message) : DefaultMessage(code, m_BundlePath);
}

std::string AssetBundleLoadFromAsyncOperation::GetErrorMessage() const
{
    // Returns a copy made under the lock, since another thread may be setting the message.
    Mutex::AutoLock lock(m_MessageMutex);
    return m_ErrorMessage;
}

void AssetBundleLoadFromAsyncOperation::DeleteReader()
{
    if (m_ArchiveReader != nullptr)
        m_ArchiveReader->Release(kMemFile);
    m_ArchiveReader = nullptr;
}

// Returns 0 with m_ArchiveReader set, 1 when the archive is streamed and -1 on failure. In the
// last two cases the reader has been released and the member is null.
int AssetBundleLoadFromAsyncOperation::OpenArchive(const std::string& path, uint64_t offset)
{
    DeleteReader();
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    if (reader == nullptr)
        return -1;
    const int status = reader->InitializeFromPath(path.c_str(), offset);
    if (status != 0)
    {
        // Only a positive status leaves a file to close; the reference is released for either
        // sign.
        if (status > 0)
            reader->CloseFile();
        reader->Release(kMemFile);
        return -1;
    }
    // An archive counts as streamed when its directory is incomplete or when a block with nonzero
    // compression carries the streamed flag. The flag alone, on a block with compression 0,
    // doesn't count.
    bool streamed = !reader->IsDirectoryComplete();
    for (const StorageBlock& block : reader->GetBlocks())
        streamed = streamed || (block.GetCompression() != 0 && block.IsStreamed());
    if (streamed)
    {
        reader->CloseFile();
        reader->Release(kMemFile);
        return 1;
    }
    // Stored before the check because CheckCRC reads through the member. The file is closed after
    // it on both outcomes.
    m_ArchiveReader = reader;
    const bool crcGood = CheckCRC();
    reader->CloseFile();
    if (!crcGood)
    {
        DeleteReader();
        return -1;
    }
    return 0;
}

// An expected CRC of 0 turns the check off. Otherwise the checksum covers the decoded contents of
// the blocks in order, not the bytes of the archive file.
bool AssetBundleLoadFromAsyncOperation::CheckCRC()
{
    if (m_ExpectedCRC == 0)
        return true;
    uint64_t total = 0;
    for (const StorageBlock& block : m_ArchiveReader->GetBlocks())
        total += block.uncompressedSize;
    std::vector<uint8_t> piece(kCRCPieceSize);
    uint32_t state = Crc32Begin();
    for (uint64_t position = 0; position < total;)
    {
        // The last piece is cut to what remains: a total of 70000 is asked for as 32768, 32768 and
        // 4464 bytes. A short read is fine, as the position moves by what was really read.
        const uint64_t wanted = std::min<uint64_t>(kCRCPieceSize, total - position);
        uint64_t got = 0;
        // Stopping on zero bytes prevents an endless loop. The checksum of the data read so far is
        // then compared like a full one.
        if (!m_ArchiveReader->Read(position, wanted, piece.data(), &got) || got == 0)
            break;
        state = Crc32Update(state, piece.data(), static_cast<size_t>(got));
        position += got;
    }
    const uint32_t calculated = Crc32Finish(state);
    if (calculated == m_ExpectedCRC)
        return true;
    SetResult(kResultInvalidCRC,
              FormatString("CRC Mismatch. Provided %x, calculated %x from data. Will not load "
                           "AssetBundle '%s'",
                           m_ExpectedCRC, calculated, m_BundlePath.c_str())
                  .c_str());
    return false;
}

void AssetBundleLoadFromAsyncOperation::IntegrateMainThread()
{
    // A result recorded earlier, such as a cancel, means the archive must not be mounted any more.
    // With neither a result nor a reader there is nothing to integrate.
    if (GetResultCode() != kResultNone)
        DeleteReader();
    else if (m_ArchiveReader != nullptr)
        IntegrateArchive();
    const int32_t code = GetResultCode();
    // Cancelling was asked for, so it isn't logged as an error.
    if (code != kResultNone && code != kResultCancelled)
        ReportLogMessage(GetErrorMessage().c_str(), 0, "", 0, kLogModeError);
}

// Mounts the archive and opens its files in steps, each of which must be undone if a later one
// fails. True means that a bundle was registered and no result code was set.
bool AssetBundleLoadFromAsyncOperation::IntegrateArchive()
{
    const std::string mountPoint = ArchiveMountPoint(*m_ArchiveReader);
    std::vector<std::string> files;
    for (const ArchiveNode& node : m_ArchiveReader->GetNodes())
    {
        const std::string path(node.path.c_str(), node.path.size());
        // Entry paths come from the archive and are appended to the mount point, so one rejected
        // path refuses the whole bundle before anything is mounted.
        if (!IsSafeArchiveEntryPath(path))
        {
            SetResult(kResultNotAnAssetBundle, nullptr);
            DeleteReader();
            return false;
        }
        // Only serialized files are opened below; other entries are just reachable through the
        // mounted archive.
        if ((node.flags & kArchiveNodeSerializedFile) != 0)
            files.push_back(mountPoint + path);
    }
    if (files.empty())
    {
        SetResult(kResultNoSerializedData, nullptr);
        DeleteReader();
        return false;
    }
    PersistentManager& persistent = GetPersistentManager();
    // Held from the test for open files until the type checks are done, so that no other thread
    // can open the same files in between. Each early return has to unlock.
    persistent.Lock();
    for (const std::string& file : files)
    {
        // Paths start with the archive's mount point, so a match means that the same files are in
        // use by a loaded bundle.
        if (persistent.IsFileOpen(file))
        {
            persistent.Unlock();
            SetResult(kResultAlreadyLoaded, nullptr);
            DeleteReader();
            return false;
        }
    }
    // The prefix is set before the archive joins the file system, and the archive joins before its
    // files are opened, because their paths lead through the mount.
    m_ArchiveReader->SetMountPrefix(ArchiveMountPrefix(*m_ArchiveReader).c_str());
    AssetBundleFileSystem* bundles = GetAssetBundleFileSystem();
    if (!bundles->AddArchiveStorage(m_ArchiveReader))
    {
        persistent.Unlock();
        SetResult(kResultIncompatible, nullptr);
        DeleteReader();
        return false;
    }
    // Records only the files that did open, so a failure halfway closes those and no others.
    std::vector<std::string> opened;
    bool failed = false;
    for (const std::string& file : files)
    {
        if (persistent.OpenFileExplicitly(file, file, kPersistentOpenForBundle, 0, -1) != 1)
        {
            SetResult(kResultIncompatible, nullptr);
            failed = true;
            break;
        }
        opened.push_back(file);
    }
    // Skipped after a failed open and when the checks are off; ends at the first file that doesn't
    // fit, for which CheckTypes has set the result.
    for (size_t i = 0; !failed && m_CompatibilityChecks && i < files.size(); ++i)
        failed = !CheckTypes(files[i]);
    persistent.Unlock();
    if (failed)
    {
        // Undone in reverse order: files closed, archive unmounted, then the reader released.
        CloseFiles(opened);
        bundles->RemoveArchiveStorage(m_ArchiveReader);
        DeleteReader();
        return false;
    }
    // The list can't be empty here, and its first file is the one searched for the bundle object.
    CreateBundleObject(files.front());
    return GetResultCode() == kResultNone;
}

bool AssetBundleLoadFromAsyncOperation::CheckTypes(const std::string& path)
{
    const SerializedFile* file = GetPersistentManager().OpenFileForPath(path);
    // With type trees a file describes its own layout, so its hashes needn't equal those of this
    // build.
    if (file == nullptr || file->HasTypeTrees())
        return true;
    const BuildSettings* build = GetBuildSettings();
    for (const auto& [classID, type] : file->GetMetadata().types)
    {
        Hash128 expected;
        // A negative class id marks a script type, looked up by its script id rather than by class
        // id. Without build settings the expected hash keeps its default value and is compared all
        // the same.
        if (classID < 0)
        {
            if (build != nullptr)
                expected = build->GetScriptHash(StoredScriptID(type));
            if (!(expected == StoredTypeHash(type)))
            {
                SetResult(kResultIncompatible,
                          FormatString(
                              "The AssetBundle '%s' could not be loaded because it references scripts that "
                              "are not compatible with the currently loaded ones. Rebuild the AssetBundle "
                              "to fix this error.",
                              m_BundlePath.c_str())
                              .c_str());
                return false;
            }
            continue;
        }
        if (build != nullptr)
            expected = build->GetRuntimeClassHash(classID);
        if (!(expected == StoredTypeHash(type)))
        {
            SetResult(
                kResultIncompatible,
                FormatString("The AssetBundle '%s' could not be loaded because it contains run-time classes "
                             "of incompatible version. Rebuild the AssetBundle to fix this error.",
                             m_BundlePath.c_str())
                    .c_str());
            return false;
        }
    }
    return true;
}

void AssetBundleLoadFromAsyncOperation::CloseFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        GetPersistentManager().CloseFile(file, 0);
}

// Takes the bundle object from the first serialized file or makes a blank one, gives it the reader
// and data folder, and registers it if it is compatible.
void AssetBundleLoadFromAsyncOperation::CreateBundleObject(const std::string& firstFile)
{
    PersistentManager& persistent = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    for (int64_t localID : {int64_t{1}, int64_t{2}})
    {
        // Local id 1 is tried before 2, and the class is checked first so that an object of
        // another kind isn't loaded. The search ends at the first id of the right class, even if
        // loading it fails.
        if (persistent.GetClassIDFromPathAndLocalID(firstFile, localID) != ClassID::AssetBundle)
            continue;
        Object* object = PPtrDereference(persistent.GetInstanceIDFromPathAndLocalID(firstFile, localID));
        if (object != nullptr && object->IsDerivedFrom(ClassID::AssetBundle))
            bundle = static_cast<AssetBundle*>(object);
        break;
    }
    if (bundle == nullptr)
    {
        bundle = static_cast<AssetBundle*>(
            Object::Produce(ClassID::AssetBundle, 0, kMemBaseObject, kCreateObjectDefault));
        bundle->Reset();
        bundle->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // A new bundle starts with 1, which would pass the check below. With 0 a blank bundle is
        // refused while compatibility checks are on and accepted only when they are off.
        bundle->SetRuntimeCompatibility(0);
    }
    // Ownership moves without a new reference, so both members are emptied; otherwise the
    // destructor would release the reader and the folder a second time.
    bundle->SetArchiveReader(m_ArchiveReader);
    m_ArchiveReader = nullptr;
    bundle->SetDataFolder(m_DataFolder, m_DataFolderIsCached);
    m_DataFolder.clear();
    if (m_CompatibilityChecks && bundle->GetRuntimeCompatibility() == 0)
    {
        SetResult(
            kResultIncompatible,
            FormatString("The AssetBundle '%s' could not be loaded because it is not compatible with this "
                         "newer version of the Orvex runtime. Rebuild the AssetBundle to fix this error.",
                         m_BundlePath.c_str())
                .c_str());
        // The bundle already owns the reader and folder, so the refusal goes through unloading
        // rather than the cleanup in IntegrateArchive, which has passed its failure branch by now.
        UnloadAssetBundle(*bundle, true);
        return;
    }
    GetAssetBundleManager().Register(*bundle);
    // Stored after registration, so whoever reads the id finds a bundle that the manager already
    // knows.
    m_ResultInstanceID.store(bundle->GetInstanceID(), std::memory_order_seq_cst);
}

// Finishes the operation on the calling thread. Release comes last because it may drop the final
// reference and destroy the operation.
void AssetBundleLoadFromAsyncOperation::Complete()
{
    IntegrateMainThread();
    SetProgress(1.0f);
    SetStatus(kStatusIntegrated);
    Release();
}
