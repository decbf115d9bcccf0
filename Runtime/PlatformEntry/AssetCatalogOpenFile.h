#pragma once

#include "Runtime/VirtualFileSystem/IFile.h"
#include "platform/foundation/DataAsset.h"

#include <memory>

// An open data asset: its bytes and a read position. Reading at an offset
// moves the position to the offset plus what was read, even past the end;
// seeking past the end fails and leaves the position.
class AssetCatalogOpenFile final : public IFile
{
public:
    explicit AssetCatalogOpenFile(std::unique_ptr<foundation::DataAsset> asset) : m_Asset(std::move(asset)) {}

    bool IsOpen() const override { return m_Asset != nullptr; }
    bool Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Write(uint64_t size, const void* data, uint64_t* bytesWritten) override;
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position() const override;
    bool SetLength(uint64_t length) override;
    uint64_t Size() const override;

private:
    std::unique_ptr<foundation::DataAsset> m_Asset;
    uint64_t m_Position = 0;
};
