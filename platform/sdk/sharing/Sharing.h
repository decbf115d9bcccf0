#pragma once
// Stands in for the native half of the sharing plugin: the system's share
// sheet over a list of items, answering the game object "SharingManager"
// through the engine hooks (platform/foundation/EngineHooks.h) when the sheet
// closes: "sharingFinishedWithActivityType" with the activity the user
// completed, or "sharingCancelled" with "".
//
// Each item is classified as the system sheet would take it: a text that
// begins with "/" and names an existing file is a picture when the file holds
// an image, else a link to the file; a text that begins with "http" is a web
// link; any other text, however short, is shared as text. The sheet exists
// from system version 6.0 on (below it the request is only logged); while it
// is up the player is paused, and it is presented over the root view
// controller when the shell has one. A request while a sheet is up is
// dropped, so one request gives at most one message. Nothing is sent
// anywhere.
//
// The control "sharing" takes:
//   choose ACTIVITY   the user completes ACTIVITY (refused when the sheet
//                     excludes it)
//   cancel            the user closes the sheet
// Both are refused while no sheet is up.

#include <optional>
#include <string>
#include <vector>

extern "C"
{
    // UTF-8 JSON arrays of strings, copied before the call returns. A null
    // items text is an empty list, a null exclusion text no exclusions; an
    // unreadable text gives what could be read of it (nothing), non-string
    // entries are left out.
    void SharingShareItems(const char* itemsJson, const char* excludedActivityTypesJson);
}

namespace sharing
{
inline constexpr const char* kReceiver = "SharingManager";
inline constexpr const char* kControlName = "sharing";

enum class ItemKind
{
    Text,
    WebLink,
    FileLink,
    Picture,
};

struct Item
{
    ItemKind kind = ItemKind::Text;
    std::string value;
};

Item ClassifyItem(const std::string& text);

struct Sheet
{
    std::vector<Item> items;
    std::vector<std::string> excludedActivityTypes;
};

// The sheet on screen, if any.
std::optional<Sheet> GetShownSheet();

// Closes a sheet that is up without a message, resuming the player.
void Reset();
} // namespace sharing
