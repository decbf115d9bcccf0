#pragma once

// The message feed: a text composed from a list of downloaded entries (each
// a first and a second text and an optional link), newest first, or else a
// random localised message. The text is built for the UI manager's feed
// element; nothing shows it yet, and no feed request is ever sent.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/WebRequest.h"
#include "scriptapi/MonoBehaviour.h"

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

class MessageFeed : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(MessageFeed, OrvexEngine::MonoBehaviour)

public:
    // Reverses a non-empty list in place and composes its entries; an empty
    // list composes a random message and answers false.
    static bool ComposeFromList(const Ref<JsonList>& list);
    static void ComposeRandomMessage();
    // A reply of status 200 with a non-empty feed list is composed like a
    // list; anything else composes a random message and answers false, with
    // a warning for a reply that is missing, no dictionary or without a feed.
    static bool ReceiveReply(const Ref<brisol::Object>& transfer, bool succeeded,
                             const Ref<brisol::Object>& reply);
    // The feed's request, made and handed to no queue.
    Ref<WebRequest> RequestFeed();
    // Whether the configuration switches the feed on (default on).
    static bool IsEnabled();
    // The last text composed.
    static const std::string& Composed();
    static GameLogger& Logger();
};
} // namespace Game
