#pragma once

// One named section of the measurement queue file: the separator, the name
// and "\n", then a line per entry: key "=" value, and "=" and the retry
// count when it is not 0. Keys and values are trimmed and escaped ("\\" as
// "\\\\", a line feed as "\\n", "=" as "\\e"), so no text can end its own
// line, split its fields or start a section, and each reads back whole.

#include "game/sdkclients/measurement/EventParam.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game
{
class QueueFileSection : public brisol::Object
{
    BRISOL_CLASS(QueueFileSection, brisol::Object)

public:
    // Starts every section; never produced by an escaped text, whose line
    // feeds are escaped and whose lines all hold an "=".
    static constexpr char kSectionSeparator[] = "\n#\n";

    void ctor(brisol::Ref<brisol::String> sectionName, brisol::Ref<EventParamList> sectionEntries);
    // Parses a section's text after its separator. A retry count that is no
    // decimal number raises FormatException.
    void ctor(brisol::Ref<brisol::String> text);

    brisol::Ref<brisol::String> ToText();

    // The same in UTF-8, for the store's whole-file work.
    static std::string Write(std::string_view name, const EventParamList& entries);
    static brisol::Ref<QueueFileSection> Parse(std::string_view text);
    // The pieces between separators, empty ones kept.
    static std::vector<std::string_view> SplitSections(std::string_view text);

    brisol::Ref<brisol::String> name;
    brisol::Ref<EventParamList> entries;
};
} // namespace Game
