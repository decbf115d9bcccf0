// The archive reader on arbitrary bytes: signature, header, blocks info and
// directory; then the whole data stream, and every node read through an
// archive file system the reader is mounted in.
#include "FuzzSupport.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"

#include <cstring>
#include <vector>

namespace
{
void ReadWholeStream(ArchiveStorageReader& reader, std::vector<uint8_t>& buffer)
{
    for (uint64_t position = 0; position < reader.GetDataStreamSize(); position += buffer.size())
    {
        uint64_t got = 0;
        if (!reader.Read(position, buffer.size(), buffer.data(), &got) || got == 0)
            break;
    }
}

void ReadEveryNode(ArchiveFileSystem& archive, const ArchiveStorageReader& reader,
                   std::vector<uint8_t>& buffer)
{
    for (const ArchiveNode& node : reader.GetNodes())
    {
        FileEntryData entry;
        std::snprintf(entry.path, sizeof(entry.path), "fuzz/%s", node.path.c_str());
        archive.InitEntry(entry);
        if (!archive.Open(entry, FileOpenMode::Read, 0))
            continue;
        uint64_t got = 0;
        while (archive.Read(entry, buffer.size(), buffer.data(), &got) && got > 0)
        {
        }
        archive.Close(entry);
    }
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    FileEntryData file;
    if (!MakeMemoryFileEntry(file, kMemFile, FileOpenMode::Read, const_cast<uint8_t*>(data), size, false))
        return 0;
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    if (reader->Initialize(file, 0) == 0)
    {
        std::vector<uint8_t> buffer(65536);
        // A legacy stream's directory arrives with its first bytes.
        ReadWholeStream(*reader, buffer);
        {
            ArchiveFileSystem archive("fuzz");
            if (archive.AddStorage(reader))
            {
                ReadEveryNode(archive, *reader, buffer);
                archive.RemoveStorage(reader);
            }
        }
        reader->CloseFile();
    }
    reader->Release(kMemFile);
    return 0;
}
