#include "Runtime/Text/Font.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace TextRenderingPrivate
{
namespace
{
// A grid font names at most one cell per 16-bit character code.
constexpr int64_t kMaxGridCells = 65536;

// Files store the size as a float; anything that is no integer size reads as 0.
int32_t FontSizeFromStored(float stored)
{
    if (!(std::fabs(stored) < static_cast<float>(std::numeric_limits<int32_t>::max())))
        return 0;
    return static_cast<int32_t>(stored);
}

// Old fonts laid their characters on a grid of equal cells, the texture's
// rows top to bottom; the awake turns the cell units into pixels.
void AppendGridCharacters(std::vector<CharacterInfo>& records, int32_t countX, int32_t countY,
                          int32_t asciiStartOffset, const std::vector<std::pair<int32_t, float>>& advances)
{
    const int64_t cells = int64_t(countX) * countY;
    if (countX <= 0 || countY <= 0 || cells > kMaxGridCells)
        return;
    // One pass over the stored advances: of several for one cell the last holds.
    std::vector<float> cellAdvances(size_t(cells), 1.0f);
    for (const auto& [code, advance] : advances)
    {
        const int64_t cell = int64_t(code) - asciiStartOffset;
        if (cell >= 0 && cell < cells)
            cellAdvances[size_t(cell)] = advance;
    }
    for (int32_t i = 0; i < cells; ++i)
    {
        const int32_t row = i / countX;
        const int32_t column = i % countX;
        CharacterInfo record;
        record.index = i;
        record.uv = Rectf{static_cast<float>(column) / countX, 1.0f - static_cast<float>(row + 1) / countY,
                          1.0f / countX, 1.0f / countY};
        record.vert = Rectf{0.0f, 0.0f, 1.0f, -1.0f};
        record.advance = cellAdvances[size_t(i)];
        records.push_back(record);
    }
}
} // namespace

template <class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    uint32_t storedIndex = static_cast<uint32_t>(index);
    transfer.Transfer(storedIndex, "index");
    index = static_cast<int32_t>(storedIndex);
    TRANSFER(uv);
    TRANSFER(vert);
    TRANSFER(advance);
    TRANSFER(flipped);
    transfer.Align();
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(1))
            advance = vert.width;
    }
}

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_Tracking);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_CharacterSpacing);
    TRANSFER(m_CharacterPadding);
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);

    // A dynamic font's table is what its texture holds at run time: it is
    // never stored, and a stored one is dropped.
    if constexpr (TransferFunction::IsReading())
    {
        std::vector<CharacterInfo> stored;
        transfer.Transfer(stored, "m_CharacterRects");
        if (!IsDynamic())
            m_CharacterRects.swap(stored);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        std::vector<CharacterInfo> empty;
        transfer.Transfer(IsDynamic() ? empty : m_CharacterRects, "m_CharacterRects");
    }
    else
    {
        TRANSFER(m_CharacterRects);
    }

    TRANSFER(m_Texture);
    TRANSFER(m_KerningValues);
    TRANSFER(m_PixelScale);
    transfer.Align();
    // The embedded typeface's faces read these bytes in place.
    if constexpr (TransferFunction::IsReading())
        ReleaseFaces();
    TRANSFER(m_FontData);
    transfer.Align();
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize");
    if constexpr (TransferFunction::IsReading())
        m_FontSize = FontSizeFromStored(fontSize);
    TRANSFER(m_Ascent);
    TRANSFER(m_DefaultStyle);
    TRANSFER(m_FontNames);
    TRANSFER(m_FallbackFonts);
    transfer.Align();
    TRANSFER(m_FontRenderingMode);

    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(3))
        {
            bool gridFont = false;
            transfer.Transfer(gridFont, "m_GridFont");
            if (gridFont)
            {
                int32_t countX = 0;
                int32_t countY = 0;
                std::vector<std::pair<int32_t, float>> perCharacterKerning;
                transfer.Transfer(countX, "m_FontCountX");
                transfer.Transfer(countY, "m_FontCountY");
                transfer.Transfer(perCharacterKerning, "m_PerCharacterKerning");
                m_PixelScale = -static_cast<float>(countX);
                AppendGridCharacters(m_CharacterRects, countX, countY, m_AsciiStartOffset,
                                     perCharacterKerning);
            }
        }
        if (transfer.IsStoredVersionAtMost(1))
            m_LineSpacing += 1.0f;
    }
}

ORVEX_IMPLEMENT_SERIALIZE(Font)
} // namespace TextRenderingPrivate
