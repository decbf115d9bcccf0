/*
 * Reads a chunked texture container into one block of kit memory that the object owns. Load checks
 * the outer form, then walks its inner chunks by stream position and hands a BODY payload to
 * LoadBody. LoadBody sets the dimensions only after the texels have arrived, so a body that fails
 * leaves a 0 x 0 texture without texels.
 */
#include "platform/gikit/GeoRGBXTexture.h"

#include "platform/gikit/KitMemory.h"
#include "platform/gikit/KitMessages.h"
#include "platform/gikit/KitObjects.h"

namespace gikit
{
namespace
{
constexpr const char* kLabel = "GeoRGBXTexture";

struct ChunkHeader
{
    uint32_t code = 0;
    uint32_t length = 0;
};

bool ReadChunkHeader(IGeoStream& stream, ChunkHeader& header)
{
    return ReadValue(stream, header.code) && ReadValue(stream, header.length);
}
} // namespace

GeoRGBXTexture* GeoRGBXTexture::Create()
{
    return NewObject<GeoRGBXTexture>(kLabel);
}

void GeoRGBXTexture::Release()
{
    DeleteObject(this, kLabel);
}

GeoRGBXTexture::~GeoRGBXTexture()
{
    Clear();
}

void GeoRGBXTexture::Clear()
{
    Free(m_Texels, kLabel);
    m_Texels = nullptr;
    m_Width = m_Height = 0;
}

bool GeoRGBXTexture::Load(IGeoStream& stream)
{
    Clear();
    ChunkHeader form;
    uint32_t formType = 0;
    if (!ReadChunkHeader(stream, form) || form.code != FourCC("FORM") || !ReadValue(stream, formType) ||
        formType != FourCC("RTEX"))
    {
        ReportMessage(Severity::kError, "Stream is not a GeoRGBXTexture object");
        return false;
    }
    if (form.length < 4)
        return false;
    // The form's length counts the type code just read, hence the 4 taken off: a length of 40
    // leaves 36 bytes of chunks.
    uint64_t formEnd = stream.GetPosition() + form.length - 4;
    while (stream.GetPosition() < formEnd)
    {
        ChunkHeader chunk;
        if (!ReadChunkHeader(stream, chunk))
            return false;
        uint64_t payload = stream.GetPosition();
        // A chunk header can itself run past the form's end; testing that first keeps the unsigned
        // subtraction from wrapping.
        if (payload > formEnd || chunk.length > formEnd - payload)
            return false;
        if (chunk.code == FourCC("VERS"))
        {
            if (chunk.length < 4 || !ReadValue(stream, m_Version))
                return false;
        }
        else if (chunk.code == FourCC("BODY"))
        {
            if (!LoadBody(stream, chunk.length))
                return false;
        }
        else
        {
            // FourCC puts the first character in the lowest byte, so shifts 0 to 24 print the code
            // in file order.
            auto c = [&](int shift) { return static_cast<char>((chunk.code >> shift) & 0xFF); };
            ReportMessage(Severity::kWarning, "Unknown block : %c%c%c%c\n", c(0), c(8), c(16), c(24));
        }
        // Seeking from the payload's start skips unknown chunks and any bytes a known chunk left
        // unread.
        stream.SetPosition(payload + chunk.length);
    }
    return stream.IsOk() && stream.GetPosition() == formEnd;
}

bool GeoRGBXTexture::LoadBody(IGeoStream& stream, uint64_t length)
{
    // A second BODY in the same form replaces the first, whose block is freed here.
    Clear();
    int32_t width = 0, height = 0;
    if (length < 16 || !ReadValue(stream, width) || !ReadValue(stream, height) ||
        !ReadValue(stream, m_Extra[0]) || !ReadValue(stream, m_Extra[1]) || width < 0 || height < 0)
        return false;
    // In 64 bits: width x height x 4 overflows 32 bits long before a file
    // could hold it, and the body must hold every texel it announces.
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    // The 16 bytes are the four values already read: a 2 x 2 texture needs a length of at least
    // 32.
    if (bytes > length - 16)
        return false;
    if (bytes > 0)
    {
        m_Texels = static_cast<uint32_t*>(ReadBoundedBlock(stream, bytes, kLabel));
        if (!m_Texels)
            return false;
    }
    m_Width = width;
    m_Height = height;
    return true;
}
} // namespace gikit
