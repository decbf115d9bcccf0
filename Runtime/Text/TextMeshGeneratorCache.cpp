/*
 * Finds or builds the laid-out mesh for a text, so that repeated requests with equal inputs cost
 * one layout. A request is first normalised into a settings key, then compared with the stored
 * generators in turn; a miss builds a new one and appends it. Both paths stamp the current frame,
 * which the collection pass reads to drop entries that went unrequested. Collection and flushing
 * reach the text module as callbacks during static initialisation.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/DefaultFont.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFrameClock.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Text/TextRenderingModule.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Generators not asked for in more frames than this are deleted.
constexpr int32_t kUnusedFramesKept = 5;
// A request with this anchor accepts a cached layout whatever its anchor is; on a miss the new
// layout is stored with anchor 0.
constexpr int32_t kAnyAnchor = 9;

std::vector<std::unique_ptr<TextMeshGenerator>>& Cache()
{
    static std::vector<std::unique_ptr<TextMeshGenerator>> cache;
    return cache;
}

// The text module drives collection and flushing through these.
const bool g_CacheCallsInstalled =
    (SetTextMeshGeneratorCacheCalls({&CollectUnusedTextMeshGenerators, &FlushTextMeshGenerators}), true);
} // namespace

TextMeshGenerator& GetTextMeshGenerator(const UTF16String& text, TextRenderingPrivate::Font* font,
                                        int32_t anchor, int32_t alignment, float wrapWidth, float tabSize,
                                        float lineSpacing, bool richText, bool pixelCorrect,
                                        ColorRGBA32 color, float scale, int32_t fontSize, int32_t fontStyle)
{
    if (font == nullptr)
        font = GetDefaultFont();
    // Clearing the overrides before the key is built lets a non-dynamic font share one entry for
    // sizes 0 and 20. The warning waits until after the lookup, so a cache hit does not repeat it.
    bool overrideRequested = false;
    if (font != nullptr && !font->IsDynamic() && (fontSize != 0 || fontStyle != 0))
    {
        overrideRequested = true;
        fontSize = 0;
        fontStyle = 0;
    }
    fontSize = TextRenderingPrivate::UsableFontSize(fontSize);
    // Alignment 3 follows the anchor's column: anchor 5 gives 5 % 3 = 2, right-aligned.
    if (anchor >= 0 && anchor <= 8 && alignment == 3)
        alignment = anchor % 3;

    TextMeshSettings settings;
    settings.font = font != nullptr ? font->GetInstanceID() : 0;
    settings.anchor = anchor;
    settings.alignment = alignment;
    settings.wrapWidth = wrapWidth;
    settings.tabSize = tabSize;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.pixelCorrect = pixelCorrect;
    settings.scale = scale;
    settings.fontSize = fontSize;
    settings.fontStyle = fontStyle;
    settings.color = color;

    const int32_t length = static_cast<int32_t>(text.length());
    const int32_t frame = GetTextFrameCount();
    for (const std::unique_ptr<TextMeshGenerator>& generator : Cache())
    {
        if (generator->Matches(settings, anchor != kAnyAnchor, text.text(), length))
        {
            generator->SetLastUsedFrame(frame);
            return *generator;
        }
    }

    if (overrideRequested)
        ReportLogMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0,
                         kLogModeWarning, font->GetInstanceID());
    if (settings.anchor == kAnyAnchor)
        settings.anchor = 0;
    auto generator = std::make_unique<TextMeshGenerator>(settings, text.text(), length);
    if (font != nullptr)
        generator->Generate(*font);
    generator->SetLastUsedFrame(frame);
    Cache().push_back(std::move(generator));
    return *Cache().back();
}

void CollectUnusedTextMeshGenerators()
{
    const int32_t frame = GetTextFrameCount();
    std::vector<std::unique_ptr<TextMeshGenerator>>& cache = Cache();
    // Runs from the back so that erasing entry i leaves the indexes still to be visited unchanged.
    // An entry last used in frame 10 survives frame 15 and goes in frame 16.
    for (size_t i = cache.size(); i-- > 0;)
    {
        if (frame - cache[i]->GetLastUsedFrame() > kUnusedFramesKept)
            cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FlushTextMeshGenerators()
{
    // Moved out first: deleting a mesh must not meet a half-emptied cache.
    std::vector<std::unique_ptr<TextMeshGenerator>> doomed;
    doomed.swap(Cache());
}

size_t GetTextMeshGeneratorCount()
{
    return Cache().size();
}
