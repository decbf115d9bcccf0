/*
 * Feeds a decoder its bytes, from a caller's callback or from a memory block read through the same
 * callback path.
 */
#include "Runtime/Textures/ImageDecoder.h"

#include <algorithm>
#include <cstring>

void ImageDecoder::SetReadCallback(ReadCallback callback, void* userData)
{
    m_Read = callback;
    m_ReadUserData = userData;
    ReadHeader();
}

void ImageDecoder::SetMemorySource(const uint8_t* data, size_t size)
{
    if (data == nullptr)
    {
        Fail();
        return;
    }
    m_Source = data;
    m_SourceLeft = size;
    // Must come last: it reads the header at once, through the source fields set above.
    SetReadCallback(&ImageDecoder::ReadFromMemory, this);
}

size_t ImageDecoder::ReadFromMemory(void* decoder, uint8_t* destination, size_t count)
{
    ImageDecoder& self = *static_cast<ImageDecoder*>(decoder);
    // Near the end this delivers fewer bytes than asked, then 0.
    const size_t copied = std::min(count, self.m_SourceLeft);
    if (copied != 0)
        memcpy(destination, self.m_Source, copied);
    self.m_Source += copied;
    self.m_SourceLeft -= copied;
    return copied;
}
