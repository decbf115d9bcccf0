/*
 * Passes text drawing requests from scripts to the shared SysFont texture manager, keyed by
 * texture. The Native functions convert strings and identifiers and forward each call. The two
 * outer functions add rules on top: QueueTextureUpdate strips line breaks from single-line text,
 * and GetUpdateValue keeps results at 1 or more. The queue itself lives in the manager, so nothing
 * is stored here.
 */
#include "scriptlibs/SysFont/SysFontNative.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/sdk/sysfont/SysFontTextureManager.h"

#include <algorithm>

namespace SysFont
{
namespace
{
// What keeps a single-line text on one line: its line breaks go.
constexpr const char* kLineBreaks[2] = {"\n", "\r"};

// A negative identifier wraps instead of failing: -1 becomes 4294967295. Going through this one
// function gives queueing and later lookups the same key.
uint32_t TextureName(int32_t textureID)
{
    return static_cast<uint32_t>(textureID);
}
} // namespace

namespace Native
{
void QueueTextureUpdate(const brisol::String* text, const brisol::String* fontName, int32_t fontSize,
                        bool isBold, bool isItalic, int32_t alignment, int32_t maxWidthPixels,
                        int32_t maxHeightPixels, int32_t textureID)
{
    sysfont::TextureUpdate update;
    update.text = brisol::StringToUTF8(text);
    update.fontName = brisol::StringToUTF8(fontName);
    update.fontSize = fontSize;
    update.isBold = isBold;
    update.isItalic = isItalic;
    update.alignment = alignment;
    update.maxWidthPixels = maxWidthPixels;
    update.maxHeightPixels = maxHeightPixels;
    update.textureID = TextureName(textureID);
    sysfont::GetTextureManager().QueueUpdate(std::move(update));
}

int32_t GetUpdateValue(int32_t textureID, int32_t which)
{
    // Rejects selectors outside the enum's range before the cast below, so the manager is not
    // asked for a value it has no name for.
    if (which < sysfont::kTextureWidth || which > sysfont::kTextHeight)
        return -1;
    return sysfont::GetTextureManager().GetUpdateValue(TextureName(textureID),
                                                       static_cast<sysfont::UpdateValue>(which));
}

void SetUpdateReady(int32_t textureID)
{
    sysfont::GetTextureManager().SetUpdateReady(TextureName(textureID));
}

void ProcessQueue()
{
    sysfont::GetTextureManager().ProcessQueue();
}

void DequeueUpdate(int32_t textureID)
{
    sysfont::GetTextureManager().DequeueUpdate(TextureName(textureID));
}
} // namespace Native

void QueueTextureUpdate(brisol::Ref<brisol::String> text, const brisol::String* fontName, int32_t fontSize,
                        bool isBold, bool isItalic, int32_t alignment, bool isMultiLine,
                        int32_t maxWidthPixels, int32_t maxHeightPixels, int32_t textureID)
{
    if (!isMultiLine)
    {
        // Needed because the replacement below works on the string; multi-line text skips this
        // branch and is passed on unchecked.
        if (!text)
            brisol::RaiseNullReference();
        // Breaks are removed, not turned into blanks: "a\r\nb" becomes "ab".
        for (const char* lineBreak : kLineBreaks)
            text = brisol::Replace(text.Get(), brisol::NewStringFromUTF8(lineBreak).Get(),
                                   brisol::NewStringFromUTF8("").Get());
    }
    Native::QueueTextureUpdate(text.Get(), fontName, fontSize, isBold, isItalic, alignment, maxWidthPixels,
                               maxHeightPixels, textureID);
}

int32_t GetUpdateValue(int32_t textureID, int32_t which)
{
    // Both 0 and the -1 for a bad selector come out as 1, so a caller cannot tell them from a real
    // size of 1.
    return std::max(Native::GetUpdateValue(textureID, which), 1);
}
} // namespace SysFont
