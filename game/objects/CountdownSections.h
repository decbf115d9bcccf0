#pragma once

// The stored content-list sections a countdown reads: each a JSON list of
// entries kept in the player preferences under its own key. An entry has a
// title text (may be empty), an end time in UTC seconds since 1970, a count
// and a list of items; only the first entry of a section is ever timed.
// Stored texts are downloaded data: whatever does not read as an entry is
// left out, and an end time outside the calendar's range is held at its
// nearest end.

#include "platform/brisol/DateTime.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace Game
{
class CountdownEntry : public brisol::Object
{
    BRISOL_CLASS(CountdownEntry, brisol::Object)

public:
    brisol::Ref<brisol::String> Title;
    brisol::DateTime EndTime{};
    int32_t Count = 0;
    brisol::Ref<brisol::List<brisol::Ref<brisol::Object>>> Items;
};

class CountdownSections
{
public:
    using Section = brisol::List<brisol::Ref<CountdownEntry>>;

    static constexpr char kKeyPrefix[] = "countdown.section.";
    static constexpr char kTitleField[] = "title";
    static constexpr char kEndField[] = "end";
    static constexpr char kCountField[] = "count";
    static constexpr char kItemsField[] = "items";

    // The section stored under the index's key; empty when none is stored.
    static brisol::Ref<Section> Stored(int32_t index);
    static void Store(int32_t index, const std::string& text);
    static brisol::Ref<Section> Read(const std::string& text);
    static std::string KeyOf(int32_t index);
};
} // namespace Game
