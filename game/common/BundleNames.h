#pragma once

// Texts of the game's content bundles that the game, its content build and
// its tests share: the bundles' names, how their file names and asset lists
// are made, the version texts and records among the resources, the cached
// version table's file, the content catalogue's members and the switches.

#include <cstdint>

namespace Game
{
// Each environment's bundle, by environment index (Depot, Harbour, Canyon,
// Forest, Peaks). The environment catalogue names them and the content
// build makes the files of those not built in; content/CMakeLists.txt reads
// this list from here.
inline constexpr const char* kEnvironmentBundleNames[5] = {"environment-depot", "environment-harbour",
                                                           "environment-canyon", "environment-forest",
                                                           "environment-peaks"};
// The sharper UI atlases, which the UI manager prefers once they are stored.
inline constexpr char kAtlasPackBundleName[] = "atlaspack";
// The bundles the game can load: one per environment, the character looks,
// the promotion, the language texts, the event extras and the atlas pack.
inline constexpr const char* kKnownBundleNames[10] = {kEnvironmentBundleNames[0],
                                                     kEnvironmentBundleNames[1],
                                                     kEnvironmentBundleNames[2],
                                                     kEnvironmentBundleNames[3],
                                                     kEnvironmentBundleNames[4],
                                                     "looks",
                                                     "promo",
                                                     "languages",
                                                     "events",
                                                     kAtlasPackBundleName};
// The promotion loader's bundle: the cached version table marks it for a
// fresh download after an upgrade, and the catalogue raises its highest
// known version beside the environments'.
inline constexpr char kPromoBundleName[] = "promo";

// A bundle's file: NAME_PLATFORM_TAG.bundle, where TAG is the bundle's
// version text with every "." turned into "_" (content version 1.0 gives
// "environment-forest_linux_1_0.bundle"). It lies in the streaming-assets folder.
inline constexpr char kBundlePlatformTag[] = "linux";
inline constexpr char kBundleFileSeparator[] = "_";
inline constexpr char kBundleVersionSeparator[] = ".";
inline constexpr char kBundleFileSuffix[] = ".bundle";
// The bundle's asset list: a text asset named after the bundle file without
// its extension followed by this, one asset name a line.
inline constexpr char kBundleAssetListSuffix[] = "_assets";
// A folder path holding this is an address: it is downloaded through the
// bundle cache instead of loaded from the file.
inline constexpr char kBundleAddressMarker[] = "://";

// Resource text assets: the application's content version ("1.0"), the
// version every bundle has when nothing else names one, and the bundle
// records (a digest envelope around a list of {content, bundle, tag}).
inline constexpr char kContentVersionName[] = "versions/content";
inline constexpr char kBuiltInBundleVersionName[] = "versions/bundles";
inline constexpr int32_t kDefaultBuiltInBundleVersion = 2;
inline constexpr char kBundleRecordTableName[] = "tables/bundles";
inline constexpr char kBundleRecordContentKey[] = "content";
inline constexpr char kBundleRecordBundleKey[] = "bundle";
inline constexpr char kBundleRecordTagKey[] = "tag";
inline constexpr char kBundleRecordFile[] = "bundles.table";

// The cached version table's file in the persistent data folder.
inline constexpr char kCachedVersionFile[] = "bundle-versions.json";

// The content catalogue (the configuration's JSON asset):
// {"content": {"bundles": [{"file", "version", "extra", "url"}, ...]}}.
inline constexpr char kCatalogueRootKey[] = "content";
inline constexpr char kCatalogueListKey[] = "bundles";
inline constexpr char kCatalogueFileKey[] = "file";
inline constexpr char kCatalogueVersionKey[] = "version";
inline constexpr char kCatalogueExtraKey[] = "extra";
inline constexpr char kCatalogueUrlKey[] = "url";
// What a waiting object is told once the catalogue has loaded.
inline constexpr char kCatalogueReadyMessage[] = "OnCatalogueReady";

// Configuration keys.
inline constexpr char kRemoteContentKey[] = "content.remote";
inline constexpr char kDebugDisplayKey[] = "debug.display";
inline constexpr char kCatalogueOfflineKey[] = "content.catalogue.offline";
inline constexpr char kCatalogueEnabledKey[] = "content.catalogue.enabled";
inline constexpr char kContentServerHostKey[] = "content.server.host";
inline constexpr char kContentServerPathKey[] = "content.server.path";
// On: a bundle is downloaded into the bundle cache from the file:// address
// of its file in the streaming-assets folder, wherever the application
// lies; off: the file is loaded where it lies.
inline constexpr char kBundleDownloadKey[] = "content.bundles.download";
inline constexpr char kDefaultContentServerHost[] = "https://cdn.bilm.example";
inline constexpr char kDefaultContentServerPath[] = "content";
inline constexpr char kContentServerFolder[] = "bundles";

// The messages the download queue and the loaders send their listeners.
inline constexpr char kProgressMessage[] = "SetProgress";
inline constexpr char kFinishMessage[] = "Close";
inline constexpr char kPromoFinishMessage[] = "OnPromoLoaded";
} // namespace Game
