#pragma once

// The message feed: a text composed from a list of downloaded entries (each
// a first and a second text and an optional link), newest first, or else a
// random localised message. The text is built for the UI manager's feed
// element; nothing shows it yet.

#include "game/data/JsonTree.h"

#include <string>

namespace Game
{
struct FeedEntry
{
    Ref<brisol::String> First;
    Ref<brisol::String> Second;
    Ref<brisol::String> Link;
    bool Used = false;

    // An entry from a dictionary holding the three keys (texts, or null for
    // another kind of value); false with one warning for anything else.
    static bool Parse(const Ref<brisol::Object>& value, FeedEntry& entry);
};

namespace MessageFeed
{
// Reverses a non-empty list in place and composes its entries; an empty
// list composes a random message and answers false.
bool ComposeFromList(const Ref<JsonList>& list);
void ComposeRandomMessage();
// The last text composed.
const std::string& Composed();
} // namespace MessageFeed
} // namespace Game
