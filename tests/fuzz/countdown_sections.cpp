// Arbitrary text as a stored content-list section, read as a countdown
// panel reads it: whatever the text, the section reads without raising, each
// entry's end lies in the calendar and so does its time left, and the
// panel's choice of layout holds exactly for a first entry counting one or
// more of at least one item.
#include "FuzzEntry.h"

#include "game/objects/CountdownPanel.h"
#include "game/objects/CountdownSections.h"

#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    brisol::Ref<Game::CountdownSections::Section> section;
    try
    {
        section = Game::CountdownSections::Read(text);
        for (const brisol::Ref<Game::CountdownEntry>& entry : *section)
        {
            if (!entry || !entry->Items || entry->EndTime.get_Ticks() < 0 ||
                entry->EndTime.get_Ticks() > brisol::DateTime::kMaxTicks)
                std::abort();
            // The time left then stays within the range the text is made from.
            const int64_t left = entry->EndTime.Subtract(brisol::DateTime::get_UtcNow()).get_Ticks();
            if (left < -brisol::DateTime::kMaxTicks || left > brisol::DateTime::kMaxTicks)
                std::abort();
        }
    }
    catch (...)
    {
        std::abort();
    }
    const bool timed = section->get_Count() > 0 && section->get_Item(0)->Count >= 1 &&
                       section->get_Item(0)->Items->get_Count() >= 1;
    if (Game::CountdownPanel::IsTimed(section) != timed)
        std::abort();
    return 0;
}
