#pragma once
// What the offer-wall stand-in (OfferwallPlugin.h) holds, as tests and its
// control read it: the named dictionaries, the connection, the points
// balance, the views on screen, the display ad and the placement events.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace offerwall
{
// The SDK's view-type codes, sent with "ViewOpened" and "ViewClosed".
enum ViewType : int32_t
{
    kOfferWallView = 0,
    kFullScreenAdView = 1,
};

// A named dictionary's entry: a text, or another named dictionary by name
// (it holds that dictionary itself, so later entries of it are seen).
struct DictionaryEntry
{
    std::string text;
    std::string dictionaryName;
    bool isDictionary = false;
};
using NamedDictionary = std::map<std::string, DictionaryEntry>;

struct ActionRequest
{
    int32_t type = 0;
    std::string identifier;
    int32_t quantity = 0;
};

struct PlacementEvent
{
    std::string name;
    std::string parameter;
    bool autoPresent = false;
    bool preload = false;
    bool hasContent = false;
    bool hasOpenRequest = false;
    ActionRequest openRequest;
};

// An open view: an SDK view type, or a placement's content (its GUID).
struct OpenView
{
    int32_t type = kOfferWallView;
    std::string eventGuid;
};

struct DisplayAd
{
    std::string size = "320x50";
    double x = 0, y = 0, width = 320, height = 50;
    bool loaded = false;
    bool shown = false;
    bool autoRefresh = false;
};

struct Purchase
{
    std::string itemName;
    float price = 0;
    int32_t quantity = 0;
    std::string currencyCode;
};

struct PluginState
{
    std::string callbackHandlerName;
    std::string pluginTag;
    bool connected = false;
    int32_t connectRequests = 0;
    std::string appId;
    bool secretKeySet = false;
    // The "connectFlags" dictionary as the last connect request read it.
    NamedDictionary connectOptions;
    std::map<std::string, NamedDictionary> dictionaries;
    bool loggingEnabled = false;
    // Each sent set of segmentation parameters, oldest first.
    std::vector<NamedDictionary> segmentationSent;
    std::vector<std::string> completedActions;
    std::string userId;
    // The SDK's balance, and the plugin's points: the last loaded, spent or
    // awarded answer's.
    int32_t balance = 0;
    int32_t currentPoints = 0;
    int32_t lastEarned = 0;
    float currencyMultiplier = 1;
    int32_t transitionEffect = 0;
    std::string offerWallCurrency;
    bool fullScreenAdLoaded = false;
    DisplayAd displayAd;
    std::vector<Purchase> purchases;
    std::map<std::string, PlacementEvent> events;
    // Bottom first.
    std::vector<OpenView> openViews;
    std::vector<std::string> armedFailures;
};

// A copy of the whole state, taken under the plugin's lock.
PluginState GetPluginState();

// Forgets everything and closes every open view (ending their pauses).
void ResetPlugin();

// Registers the "offerwall" stand-in control; the entry points do it on
// first use, so a test or replay may drive the plugin once the game touched it.
void RegisterOfferwallControl();
} // namespace offerwall
