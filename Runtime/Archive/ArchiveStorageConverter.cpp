/*
 * Converts an archive while its bytes arrive. Feed appends them to the ring data, and ProcessStep,
 * run by the feeder or by the worker, parses the header, informs the listener and moves as much
 * data as it can to the output. The listener's callbacks are the place to call OpenOutput, since a
 * step without an output fails. Each step resumes from m_Progress, which counts archive bytes in a
 * copy and data stream bytes in a rewrite. Finish stops the worker, runs one last step on the
 * calling thread and closes the output.
 */
#include "Runtime/Archive/ArchiveStorageConverter.h"

#include "Runtime/Archive/ArchiveStorageFormat.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/VirtualFileSystem/IFileAdapter.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"
#include "Runtime/VirtualFileSystem/RingBufferMemoryFileData.h"

#include <algorithm>

namespace
{
// No signature and header fit in fewer bytes; parsing waits for more.
constexpr uint64_t kMinimumHeaderBytes = 12;
constexpr int32_t kRewriteLevel = 1;
// The node count of a directory whose nodes are not known yet.
constexpr uint64_t kEmptyDirectorySize = 4;
// Compared with the buffered byte count in RunWorker; the product is formed in 64 bits.
constexpr uint64_t kThrottleBytes =
    uint64_t(RingBufferMemoryFileData::kThrottleBlockCount) * ArchiveStorageConverter::kIncomingBlockSize;

void ReportError(const std::string& message)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}
} // namespace

ArchiveStorageConverter::ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded)
    : m_Listener(listener),
      m_IncomingData(NewMemoryFileData<RingBufferMemoryFileData>(kMemFile, kIncomingBlockSize)),
      m_TransferBuffer(kMemFile), m_Threaded(threaded)
{
}

ArchiveStorageConverter::~ArchiveStorageConverter()
{
    // The order matters: the worker uses the outputs, the reader and the input, so it goes first.
    // The reader's file reads m_IncomingData, so that reference is given back last.
    StopWorker();
    DestroyOutputs();
    ReleaseReader();
    m_IncomingData->Release();
}

int ArchiveStorageConverter::Feed(const void* bytes, uint64_t length)
{
    // m_Stopping is never cleared, so after Finish further input is refused as well.
    if (m_Failed.load() || m_Stopping.load())
        return kStepFailed;
    // The worker starts with the first feed; a converter that was never fed has no thread to wait
    // for. m_WorkerStarted is a plain bool used by Feed and StopWorker, so Feed, Finish and
    // destruction must not overlap.
    if (m_Threaded && !m_WorkerStarted)
    {
        if (!m_Worker.Run(&ArchiveStorageConverter::WorkerMain, this))
        {
            m_Failed.store(true);
            return kStepFailed;
        }
        m_WorkerStarted = true;
    }
    if (!StoreIncoming(static_cast<const uint8_t*>(bytes), length))
        return kStepFailed;
    // The worker runs on its own time, so a failure caused by these bytes may show only in a later
    // Feed or in Finish.
    if (m_Threaded)
        return m_Failed.load() ? kStepFailed : kStepDone;

    const int result = ProcessStep();
    if (result != kStepDone && result != kStepNeedsData)
        m_Failed.store(true);
    return result;
}

bool ArchiveStorageConverter::StoreIncoming(const uint8_t* bytes, uint64_t length)
{
    uint64_t end = m_IncomingData->GetDataLength();
    uint64_t stored = 0;
    while (stored < length)
    {
        // With end at 65000 and 1000 bytes to store, the first step is 536 bytes, up to the block
        // boundary at 65536, and the second is the remaining 464.
        const uint64_t step =
            std::min<uint64_t>(length - stored, kIncomingBlockSize - end % kIncomingBlockSize);
        const uint64_t written = m_IncomingData->WriteBytes(end, step, bytes + stored);
        end += written;
        stored += written;
        if (m_Threaded)
            m_WorkAvailable.Signal();
        if (written < step)
            return false;
    }
    return true;
}

int32_t ArchiveStorageConverter::WorkerMain(void* converter)
{
    static_cast<ArchiveStorageConverter*>(converter)->RunWorker();
    return 0;
}

void ArchiveStorageConverter::RunWorker()
{
    while (!m_Stopping.load())
    {
        const int result = ProcessStep();
        if (result != kStepDone && result != kStepNeedsData)
        {
            // Set before the feeder is let go, so a feeder that wakes up finds the failure when
            // Feed tests m_Failed.
            m_Failed.store(true);
            // A feeder waiting for room must get on, to learn of the failure.
            m_IncomingData->SetBlocking(false);
            m_IncomingData->ReleaseBefore(m_IncomingData->GetDataLength());
            return;
        }
        // The step needs more bytes than the throttle lets in (a chunk larger
        // than the ring, say): the feeder must not wait for us any longer.
        if (result == kStepNeedsData && m_IncomingData->GetBufferedCount() > kThrottleBytes)
            m_IncomingData->SetBlocking(false);
        // The semaphore counts, so bytes announced while the step was running make this wait
        // return at once and are not missed. Surplus signals only cause steps that find nothing
        // new.
        m_WorkAvailable.WaitForSignal();
    }
}

void ArchiveStorageConverter::StopWorker()
{
    // Set before the signal: the worker, once woken, tests m_Stopping and leaves its loop. In the
    // other order it could go back to sleep and the wait below would not end.
    m_Stopping.store(true);
    m_IncomingData->SetBlocking(false);
    // Makes a second call harmless, as when the destructor follows Finish.
    if (!m_WorkerStarted)
        return;
    m_WorkAvailable.Signal();
    m_Worker.WaitForExit(true);
    m_WorkerStarted = false;
}

int ArchiveStorageConverter::ProcessStep()
{
    if (!m_HeaderRead.load(std::memory_order_acquire))
    {
        if (const int result = ReadIncomingHeader(); result != kStepDone)
            return result;
        // Runs once, because m_HeaderRead is set by now and later steps skip this branch. m_Reader
        // is set too, which OpenOutput requires.
        if (m_Listener != nullptr && m_Listener->OnArchiveHeaderRead(*this, *m_Reader) != 1)
            return kStepFailed;
    }
    if (!ReportDirectoryIfComplete())
        return kStepFailed;

    // Stays a failure when neither output exists, so the listener must have opened one in a
    // callback before this point.
    int result = kStepFailed;
    if (m_CopyOutput != nullptr)
        result = TransferCopy();
    else if (m_Writer != nullptr)
        result = TransferRewrite();

    // A legacy stream's directory completes while its first bytes are read.
    if (result >= 0 && !ReportDirectoryIfComplete())
        return kStepFailed;
    return result;
}

bool ArchiveStorageConverter::ReportDirectoryIfComplete()
{
    // A directory the stream can never complete fails the conversion now, not
    // after the whole download.
    if (m_Reader->IsDirectoryUnreadable())
        return false;
    if (m_DirectoryReported || !m_Reader->IsDirectoryComplete())
        return true;
    // Set before the call, so the directory is reported at most once, whatever the listener
    // answers.
    m_DirectoryReported = true;
    return m_Listener == nullptr || m_Listener->OnArchiveDirectoryRead(*this, *m_Reader) == 1;
}

// Works in two stages that may be many feeds apart: first find out where the header and blocks
// info end, then wait for that many bytes and build the reader. m_HeaderEnd keeps the first
// stage's result, with 0 meaning not known yet.
int ArchiveStorageConverter::ReadIncomingHeader()
{
    const uint64_t arrived = m_IncomingData->GetDataLength();
    // With exactly 12 bytes it still waits; from 13 on it tries to parse.
    if (m_HeaderEnd == 0 && arrived > kMinimumHeaderBytes)
    {
        if (const int result = ReadHeaderEnd(); result != kArchiveReadOk)
            return result;
    }
    if (m_HeaderEnd == 0 || arrived < m_HeaderEnd)
        return kStepNeedsData;

    MemoryFile* file = NewObjectWithLabel<MemoryFile>(kMemFile, kMemFile, m_IncomingData, FileOpenMode::Read);
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    if (file == nullptr || reader == nullptr)
    {
        DeleteObjectWithLabel(file, kMemFile);
        if (reader != nullptr)
            reader->Release(kMemFile);
        return kStepFailed;
    }
    // The entry owns the file: the reader's last CloseFile destroys it.
    FileEntryData entry;
    CreateFileEntryForIFile(entry, kMemFile, file, true);
    if (const int result = reader->Initialize(entry, 0); result != kArchiveReadOk)
    {
        reader->Release(kMemFile);
        return result;
    }
    m_Reader = reader;
    m_IncomingFile = file;
    m_Progress.store(0);
    // The size of the data stream, which suits a rewrite. OpenCopy replaces it with the size of
    // the whole archive.
    m_Total.store(reader->GetDataStreamSize());
    // The release store publishes m_Reader and the fields set above. The getters load the flag
    // with acquire before they touch m_Reader, so a thread that sees true also sees the reader.
    // Setting the flag earlier would break that.
    m_HeaderRead.store(true, std::memory_order_release);
    // Only a worker frees room: an inline feeder that waited would wait for itself.
    if (m_Threaded)
        m_IncomingData->SetBlocking(true);
    return kStepDone;
}

int ArchiveStorageConverter::ReadHeaderEnd()
{
    // A temporary file over the same data. Each try parses again from the first byte, so nothing
    // has to be kept from a try that ran out of bytes.
    MemoryFile* file = NewObjectWithLabel<MemoryFile>(kMemFile, kMemFile, m_IncomingData, FileOpenMode::Read);
    if (file == nullptr)
        return kStepFailed;
    FileEntryData entry;
    CreateFileEntryForIFile(entry, kMemFile, file, true);
    FileAccessor accessor;
    if (!accessor.Open(entry, FileOpenMode::Read))
        return kStepFailed;

    ArchiveStorageHeader header;
    ArchiveBlocksInfo blocksInfo;
    int result = ReadArchiveSignature(accessor, header);
    // The block archive keeps its directory before its blocks and cannot be
    // converted while it arrives.
    if (result == kArchiveReadOk && header.IsLegacyArchive())
        result = kArchiveReadUnsupported;
    if (result == kArchiveReadOk)
        result = header.IsLegacyStream() ? ReadLegacyStreamHeader(accessor, header, blocksInfo)
                                         : ReadArchiveHeader(accessor, header);
    accessor.Close();
    if (result != kArchiveReadOk)
        return result;
    m_HeaderEnd = header.GetBlocksInfoEnd();
    // Blocks info at the end of a file that does not tell its size: it can never be found.
    return m_HeaderEnd == 0 ? kArchiveReadUnsupported : kArchiveReadOk;
}

// Copies the archive from byte 0, header included, so one number serves as input position and
// output length. A total of 100000 goes out as three pieces of 32768 and one of 1696, if the bytes
// are there.
int ArchiveStorageConverter::TransferCopy()
{
    m_TransferBuffer.resize_with_value(kCopyTransferSize);
    const uint64_t total = m_Total.load();
    uint64_t progress = m_Progress.load();
    while (progress < total)
    {
        const uint64_t want = std::min<uint64_t>(kCopyTransferSize, total - progress);
        uint64_t got = 0;
        if (!m_IncomingFile->ReadAt(progress, want, m_TransferBuffer.data(), &got))
            return kStepFailed;
        // Nothing has arrived at this position yet. m_Progress still holds the last written
        // position, and the next step goes on from there.
        if (got == 0)
            return kStepNeedsData;
        uint64_t written = 0;
        if (!m_CopyOutput->Write(got, m_TransferBuffer.data(), &written) || written != got)
            return kStepFailed;
        // Input is released only after it was written, since released bytes cannot be read again
        // for a retry.
        progress += got;
        m_Progress.store(progress);
        m_IncomingData->ReleaseBefore(progress);
    }
    return kStepDone;
}

int ArchiveStorageConverter::TransferRewrite()
{
    m_TransferBuffer.resize_with_value(static_cast<size_t>(m_RewriteChunkSize));
    const uint64_t total = m_Total.load();
    uint64_t progress = m_Progress.load();
    while (progress < total)
    {
        // This is the most to ask for; fewer bytes may come back, and AddData gets the number that
        // did.
        const uint64_t want = std::min<uint64_t>(static_cast<uint64_t>(m_RewriteChunkSize), total - progress);
        uint64_t got = 0;
        if (!m_Reader->Read(progress, want, m_TransferBuffer.data(), &got))
            return kStepFailed;
        if (got == 0)
            return kStepNeedsData;
        // Progress here is a position in the uncompressed stream and says nothing about stored
        // bytes, so the release below goes by the incoming file's position instead.
        if (!m_Writer->AddData(m_TransferBuffer.data(), got))
            return kStepFailed;
        progress += got;
        m_Progress.store(progress);
        // The reader reads the stored bytes in order and keeps what it has read.
        m_IncomingData->ReleaseBefore(m_IncomingFile->Position());
    }
    return kStepDone;
}

bool ArchiveStorageConverter::OpenOutput(const char* path, uint32_t compressionType, int32_t chunkSize)
{
    // One output per conversion, and only after the header: NeedsRewrite and OpenCopy both read
    // from m_Reader.
    if (m_CopyOutput != nullptr || m_Writer != nullptr || m_Reader == nullptr)
        return false;
    return NeedsRewrite(compressionType) ? OpenRewrite(path, compressionType, chunkSize) : OpenCopy(path);
}

bool ArchiveStorageConverter::NeedsRewrite(uint32_t compressionType) const
{
    // A single unsuitable block forces a rewrite of everything. If LZ4 is wanted, a mix of
    // uncompressed and LZ4 blocks is copied; if no compression is wanted, one LZ4 block means a
    // rewrite. An archive without blocks is copied.
    for (const StorageBlock& block : m_Reader->GetBlocks())
    {
        const uint32_t type = block.GetCompression();
        // A streamed compressed block is rewritten even when its compression is the wanted one.
        if (block.IsStreamed() && type != kCompressionNone)
            return true;
        const bool acceptedAsIs =
            type == compressionType || (compressionType == kCompressionLz4 &&
                                        (type == kCompressionNone || type == kCompressionLz4Alternate));
        if (!acceptedAsIs)
            return true;
    }
    return false;
}

bool ArchiveStorageConverter::OpenRewrite(const char* path, uint32_t compressionType, int32_t chunkSize)
{
    // A streamed output block has no chunks: the chunk size is then only the transfer size.
    m_RewriteChunkSize = chunkSize > 0 ? chunkSize : static_cast<int32_t>(kCopyTransferSize);
    m_Writer = NewObjectWithLabel<ArchiveStorageWriter>(kMemFile);
    if (m_Writer == nullptr)
        return false;
    const bool opened = m_Writer->Create(path, false, false) &&
                        (compressionType == kCompressionNone
                             ? m_Writer->BeginStreamedBlock(kCompressionNone, kRewriteLevel)
                             : m_Writer->BeginChunkedBlock(compressionType, kRewriteLevel, chunkSize));
    // Back to null on failure, because a non-null m_Writer is what tells ProcessStep and
    // OpenOutput that an output is open.
    if (!opened)
    {
        DeleteObjectWithLabel(m_Writer, kMemFile);
        m_Writer = nullptr;
    }
    return opened;
}

bool ArchiveStorageConverter::OpenCopy(const char* path)
{
    // A size of 0 is refused below too, as m_HeaderEnd is above 0 once a reader exists.
    const uint64_t size = m_Reader->GetHeader().size;
    // A size that does not even cover header and blocks info would make a
    // truncated copy that looks like a success.
    if (size < m_HeaderEnd)
    {
        ReportError(FormatString("Archive size %llu is smaller than its header: '%s'",
                                 static_cast<unsigned long long>(size), path));
        return false;
    }
    m_CopyOutput = NewObjectWithLabel<FileAccessor>(kMemFile);
    if (m_CopyOutput == nullptr || !m_CopyOutput->Open(path, FileOpenMode::Write))
    {
        DeleteObjectWithLabel(m_CopyOutput, kMemFile);
        m_CopyOutput = nullptr;
        ReportError(FormatString("Unable to open archive file for writing: '%s'", path));
        return false;
    }
    // From here on progress is measured against the whole file, because TransferCopy also copies
    // the header and blocks info.
    m_Total.store(size);
    return true;
}

bool ArchiveStorageConverter::Finish(uint32_t& crc)
{
    crc = 0;
    // The worker has to be gone before ProcessStep runs here, as the transfer buffer and the
    // outputs have no lock.
    StopWorker();
    // A step that still needs data counts as failure: no more input will come. The output then
    // stays open until the destructor drops it.
    if (m_Failed.load() || ProcessStep() != kStepDone)
        return false;
    if (m_CopyOutput != nullptr)
    {
        // The result of Close decides success, so it is taken before DestroyOutputs deletes the
        // accessor.
        const bool closed = m_CopyOutput->Close();
        DestroyOutputs();
        if (!closed)
            ReportError("Failed to close archive file after conversion");
        return closed;
    }
    // ProcessStep succeeds only with an output open, so without a copy output m_Writer is set
    // here.
    const bool finished = FinishRewrite(crc);
    DestroyOutputs();
    return finished;
}

bool ArchiveStorageConverter::FinishRewrite(uint32_t& crc)
{
    // The nodes are written from the incoming directory, so an incomplete one cannot give a valid
    // output even if all data was transferred.
    if (!m_Reader->IsDirectoryComplete())
        return false;
    for (const ArchiveNode& node : m_Reader->GetNodes())
    {
        // The data stream is rewritten unchanged, so every node keeps its
        // range; one the writer refuses is left out after its message.
        m_Writer->AddNode(node.path.c_str(), node.flags, node.offset, node.size);
    }
    return m_Writer->Finalize(crc);
}

void ArchiveStorageConverter::DestroyOutputs()
{
    DeleteObjectWithLabel(m_CopyOutput, kMemFile);
    m_CopyOutput = nullptr;
    DeleteObjectWithLabel(m_Writer, kMemFile);
    m_Writer = nullptr;
}

void ArchiveStorageConverter::ReleaseReader()
{
    if (m_Reader == nullptr)
        return;
    m_Reader->CloseFile();
    m_Reader->Release(kMemFile);
    m_Reader = nullptr;
    // The file belonged to the reader's entry, so this pointer ends with the reader.
    m_IncomingFile = nullptr;
}

const dynamic_array<ArchiveNode>* ArchiveStorageConverter::GetNodes() const
{
    if (!m_HeaderRead.load(std::memory_order_acquire) || !m_Reader->IsDirectoryComplete())
        return nullptr;
    // Points into the reader, so it must not be used after the converter is destroyed.
    return &m_Reader->GetNodes();
}

uint64_t ArchiveStorageConverter::GetArchiveSize() const
{
    return m_HeaderRead.load(std::memory_order_acquire) ? m_Reader->GetHeader().size : 0;
}

uint64_t ArchiveStorageConverter::GetExpectedOutputSize() const
{
    if (!m_HeaderRead.load(std::memory_order_acquire))
        return 0;
    // Until the directory is known only its 4-byte node count is added, so the result can grow
    // later. For a copy m_Total already covers the header and blocks info, and adding them again
    // keeps the sum on the high side.
    const dynamic_array<ArchiveNode>* nodes = GetNodes();
    return m_Total.load() + m_Reader->GetHeader().GetHeaderSize() + kBlocksInfoFixedSize +
           uint64_t(kStorageBlockRecordSize) * m_Reader->GetBlocks().size() +
           (nodes != nullptr ? GetDirectorySize(*nodes) : kEmptyDirectorySize);
}

float ArchiveStorageConverter::GetProgress() const
{
    const uint64_t total = m_Total.load();
    // A total of 0 would divide by zero, so it reports no progress.
    if (!m_HeaderRead.load(std::memory_order_acquire) || total == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(m_Progress.load()) / static_cast<double>(total));
}

void ArchiveStorageConverter::SetWorkerPriority(ThreadPriority priority)
{
    m_Worker.SetPriority(priority);
}
