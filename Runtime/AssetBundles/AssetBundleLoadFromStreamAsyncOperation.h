#pragma once

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"

#include <cstdint>
#include <string>

// A bundle archive that cannot be read in place (one compressed stream),
// received as bytes in pieces: the archive converter rewrites it into LZ4
// blocks as "__data" in a memory folder of its own, which the load then opens.
class AssetBundleLoadFromStreamAsyncOperation : public AssetBundleLoadFromAsyncOperation,
                                                public IArchiveStorageConverterListener
{
public:
    static constexpr int32_t kConvertedChunkSize = 131072;

    AssetBundleLoadFromStreamAsyncOperation(const std::string& bundlePath, bool convertInBackground);
    ~AssetBundleLoadFromStreamAsyncOperation() override;

    // False once the load has failed or the archive is already open.
    bool FeedData(const void* bytes, uint64_t length);
    // The end of the stream: finishes the conversion, checks the CRC and
    // opens the converted archive.
    bool FinishData();

    float GetProgress() const override;

    int OnArchiveHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;
    int OnArchiveDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;

private:
    bool MakeMemoryFolder(const ArchiveStorageReader& reader);

    ArchiveStorageConverter* m_Converter = nullptr;
    bool m_ConvertInBackground;
};

// The synchronous load's conversion of a whole file.
class AssetBundleLoadFromFileAsyncOperation : public AssetBundleLoadFromStreamAsyncOperation
{
public:
    static constexpr uint64_t kReadPieceSize = 131072;

    AssetBundleLoadFromFileAsyncOperation(const std::string& path, uint64_t offset);
    // Feeds the file from the offset in pieces, then finishes the stream.
    void ConvertFile();

private:
    std::string m_Path;
    uint64_t m_Offset;
};
