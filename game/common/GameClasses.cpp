/*
 * Hands the game's classes to the brisol class library, so that one call to RegisterGameClasses
 * covers data, gameplay, screens, plug-in bridges and SDK clients. The work is a straight run of
 * RegisterClasses calls that take their classes as template arguments and no run-time values, so
 * the set is fixed when the program is built. No configuration is read and no call passes a result
 * to the next. The headers stand before the function because a type must be declared before a list
 * can name it. A new class therefore needs its header among the includes and its name in one of
 * the lists.
 */
#include "game/common/GameClasses.h"

#include "game/data/BundleManager.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ChallengeDefinition.h"
#include "game/data/CharacterDefinition.h"
#include "game/data/ConfigModel.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/ContentManager.h"
#include "game/data/DownloadRecord.h"
#include "game/data/GameService.h"
#include "game/data/InertBehaviour.h"
#include "game/data/LevelTable.h"
#include "game/data/LocalizationService.h"
#include "game/data/MessageFeed.h"
#include "game/data/ObjectiveDefinition.h"
#include "game/data/OneTimeHints.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ScoreBoard.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShadowModeSwitcher.h"
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"
#include "game/data/VisibilityRelay.h"
#include "game/data/WebRequest.h"
#include "game/data/WebRequestQueue.h"
#include "game/gameplay/AmbientEffectSpawner.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/CharacterRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/DownloadProgressBar.h"
#include "game/gameplay/EntryTimer.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/gameplay/EnvironmentVoiceCue.h"
#include "game/gameplay/FallingProp.h"
#include "game/gameplay/GameLaunch.h"
#include "game/gameplay/LanguagePackLoader.h"
#include "game/gameplay/NoticeBanner.h"
#include "game/gameplay/PooledAttachmentPoint.h"
#include "game/gameplay/PooledObject.h"
#include "game/gameplay/PooledPickup.h"
#include "game/gameplay/PowerUpIconView.h"
#include "game/gameplay/PowerUpTypes.h"
#include "game/gameplay/PromoContentLoader.h"
#include "game/gameplay/RemoteValueStore.h"
#include "game/gameplay/RunBonusItem.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/CameraFovByScreen.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/RunnerFollower.h"
#include "game/gameplay/UiDepthPlacer.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "game/gameplay/TurnTakenHandler.h"
#include "game/hud/CacheSaver.h"
#include "game/hud/CharacterCard.h"
#include "game/hud/CharacterPortrait.h"
#include "game/hud/CharacterRowView.h"
#include "game/hud/CharacterSlotView.h"
#include "game/hud/ConsumableCard.h"
#include "game/hud/DebugConsole.h"
#include "game/hud/DebugConsoleHost.h"
#include "game/hud/DebugConsoleSwitch.h"
#include "game/hud/GameDebugConsole.h"
#include "game/hud/HudFadeRegistry.h"
#include "game/hud/HudMeter.h"
#include "game/hud/MaterialPulse.h"
#include "game/hud/MissionPanel.h"
#include "game/hud/PanelButtonInfo.h"
#include "game/hud/PowerUpRow.h"
#include "game/hud/PowerUpIcon.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/SeenBadge.h"
#include "game/objects/BonusDropTarget.h"
#include "game/objects/CountdownLabel.h"
#include "game/objects/CountdownPanel.h"
#include "game/objects/CountdownSections.h"
#include "game/objects/CurveAndGradient.h"
#include "game/objects/GestureRecognizer.h"
#include "game/objects/GrabberHazard.h"
#include "game/objects/HudCounters.h"
#include "game/objects/IntTripleRecord.h"
#include "game/objects/KeyboardControlScheme.h"
#include "game/objects/KinematicMover.h"
#include "game/objects/MaterialComponents.h"
#include "game/objects/MaterialFader.h"
#include "game/objects/MaterialPair.h"
#include "game/objects/PathNode.h"
#include "game/objects/PieceAnimations.h"
#include "game/objects/PlayerEffects.h"
#include "game/objects/PointerInputForwarder.h"
#include "game/objects/PrefabLoader.h"
#include "game/objects/ProximityMaterialSwitch.h"
#include "game/objects/RealTimeClock.h"
#include "game/objects/RunCameraRig.h"
#include "game/objects/RunMessagePopup.h"
#include "game/objects/ScreenOverlay.h"
#include "game/objects/SocialLoginButtons.h"
#include "game/objects/TextTableRow.h"
#include "game/objects/ThreeTextRecord.h"
#include "game/objects/TouchControlScheme.h"
#include "game/objects/TrackSign.h"
#include "game/objects/TweenTrigger.h"
#include "game/objects/DeviceGenerationFilter.h"
#include "game/objects/EffectCue.h"
#include "game/objects/EffectsVolumeFollower.h"
#include "game/objects/MarkerComponent.h"
#include "game/objects/PrefabAttach.h"
#include "game/objects/RandomSoundPlayer.h"
#include "game/objects/Rotator.h"
#include "game/objects/SceneMarkers.h"
#include "game/objects/SpriteScaleNormalizer.h"
#include "game/objects/TweenOnMessage.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerListener.h"
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"
#include "game/pluginbridges/gamecentre/GameCenterRecords.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/BoardListLayout.h"
#include "game/screens/ChallengeListPanel.h"
#include "game/screens/ChallengePanel.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/CharacterSelectScreen.h"
#include "game/screens/CharacterStoreList.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ConsumableStoreList.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/ContentPackButton.h"
#include "game/screens/ContentPackList.h"
#include "game/screens/DialogLayout.h"
#include "game/screens/DownloadFailedPanel.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/LanguageDownloadPanel.h"
#include "game/screens/LanguagePackPrompt.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/NewContentBanner.h"
#include "game/screens/NoticePopup.h"
#include "game/screens/NotifyPanel.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/OwnEntryRow.h"
#include "game/screens/PackPrompt.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/PlainScreen.h"
#include "game/screens/PlayerEntryView.h"
#include "game/screens/PowerUpStoreList.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/PrizeSlot.h"
#include "game/screens/PrizeTable.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunCounterLabels.h"
#include "game/screens/RunHud.h"
#include "game/screens/RunResultsPanel.h"
#include "game/screens/RunStatsPanel.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreItemList.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TabStyle.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/TitledScreen.h"
#include "game/screens/UIEventForwarder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIPopup.h"
#include "game/screens/UpgradeStoreList.h"
#include "game/sdkclients/analytics/DeviceModelHelper.h"
#include "game/sdkclients/analytics/VKAAnalyticsBinding.h"
#include "game/sdkclients/analytics/VKAAnalyticsHttpPlatform.h"
#include "game/sdkclients/analytics/VKAAnalyticsLifecycle.h"
#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "game/sdkclients/analytics/VKAAnalyticsSender.h"
#include "game/sdkclients/analytics/VKAAnalyticsSenderHost.h"
#include "game/sdkclients/analytics/VKAAnalyticsSettings.h"
#include "game/sdkclients/attribution/AttrivaClient.h"
#include "game/sdkclients/crash/CrashHubComponent.h"
#include "game/sdkclients/measurement/MeasurementClasses.h"
#include "game/sdkclients/offerwall/OfferjetEvent.h"
#include "game/sdkclients/offerwall/OfferjetPlugin.h"
#include "game/sdkclients/offerwall/OfferjetPluginBinding.h"
#include "game/services/AnimatedObstacle.h"
#include "game/services/ApproachAnimator.h"
#include "game/services/BundleRecordCatalog.h"
#include "game/services/CharacterLook.h"
#include "game/services/EnvironmentSettings.h"
#include "game/services/GameAudio.h"
#include "game/services/HttpHelper.h"
#include "game/services/ItemKinds.h"
#include "game/services/AnimationTestPanel.h"
#include "game/services/EntryCatalog.h"
#include "game/services/NamedEntryCatalog.h"
#include "game/services/NativeInfo.h"
#include "game/services/NamedObjectCache.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/PlayTimeClock.h"
#include "game/services/PlayerAccount.h"
#include "game/services/PowerUp.h"
#include "game/services/PowerUpBoost.h"
#include "game/services/Projectile.h"
#include "game/services/ReactionProp.h"
#include "game/services/RemoteRequestService.h"
#include "game/services/ScrollingLabel.h"
#include "game/services/ShootableTarget.h"
#include "game/services/StateRegistry.h"
#include "game/services/TapShooter.h"
#include "game/services/TrackObjectComponents.h"
#include "game/services/TrackProp.h"
#include "game/services/UpgradeDefinition.h"
#include "game/services/UpgradeRow.h"
#include "game/track/AspectLayout.h"
#include "game/track/FogBurst.h"
#include "game/track/PieceDefinition.h"
#include "game/track/PieceLayout.h"
#include "game/track/PieceProgress.h"
#include "game/track/PieceSequences.h"
#include "game/track/RunQueries.h"
#include "game/track/RunnerTouchAnimation.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceListener.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/File.h"

#include "game/hud/ForwardMover.h"
#include "game/hud/ScreenFader.h"
#include "game/screens/BasicScreen.h"
#include "game/screens/CaptionButtonRow.h"
#include "game/screens/ExpandableList.h"
#include "game/screens/FieldSubmitter.h"
#include "game/screens/ObjectSetToggle.h"
#include "game/screens/TextDialog.h"
#include "game/screens/TimeScaleFreeBehaviour.h"
#include "game/sdkclients/ads/AdBridgeManager.h"
#include "game/sdkclients/ads/AdTestWindow.h"

#include "game/gameplay/FrameRateGraph.h"
#include "game/objects/ScreenshotCamera.h"
#include "game/services/FrameRateLabel.h"
#include "game/services/FrameRateWindow.h"
#include "game/services/LinkPanel.h"
#include "game/services/OpenUrlPrompt.h"
#include "game/pluginbridges/sharing/SharingManager.h"
#include "game/pluginbridges/social/TwitterManager.h"
#include "game/pluginbridges/social/TwitterSampleListener.h"
#include "game/pluginbridges/utility/UtilitySampleListener.h"

namespace Game
{
// The lists run in written order with no branch and no try. An exception from one call goes to the
// caller and leaves the later lists unregistered: if the third list threw, the first two would
// have run and the rest would not. Nothing here remembers an earlier run, so calling it once is up
// to the caller. Each type name stands in one list only; search all of them before adding one.
void RegisterGameClasses()
{
    // The four brisol types need their namespace spelled out, while the game's own resolve through
    // the enclosing Game namespace. With no function arguments to deduce from, a class left out of
    // the angle brackets is simply not registered, and the compiler does not complain.
    brisol::RegisterClasses<brisol::File, brisol::Path, brisol::IOException, brisol::FileNotFoundException,
                            GameService, ServiceRegistry, WebRequestQueue, ConfigOverrides, WebRequest,
                            UpgradeDefinition, ObjectiveDefinition, CharacterDefinition, ChallengeDefinition,
                            LevelRow, DownloadRecord, ShopEntry, ShopCatalog, NamedEntry, NamedEntryCatalog,
                            PowerUpBoost, PowerUp, LanguageChangedHandler, LocalizationService,
                            SectionWrapper, SaveDataStore, PlayTimeClock, StateRecord, StateRegistry,
                            GameAudio, OneTimeHints, ScrollingLabel, NoticeBanner,
                            BadgeDisplay, UpgradeRow, MessageFeed>();
    // Both control schemes are registered, touch and keyboard, with no platform test. Which of
    // them is used is therefore not settled by leaving one out here.
    brisol::RegisterClasses<SteeringInput, TouchControlScheme, KeyboardControlScheme, PointerInputForwarder, PathNode,
                            IntTripleRecord, TweenTrigger>();
    // ShopOffer and RefreshedHandler have no include of their own name, though ShopOfferCache and
    // ChallengeCache do. To find where such a type is declared, search for the type name rather
    // than for a file called after it.
    brisol::RegisterClasses<ShopOffer, ShopOfferCache, ChallengeCache, RefreshedHandler, PlayerAccount>();
    // ProtectedObjectMarker, ProtectedMarker and TrackMarker are three separate types despite
    // their similar names, and naming one does not bring in another.
    brisol::RegisterClasses<ScriptedTrack,
                            PieceDefinition, TrackPiece, TrackGenerator, PieceSequences, TrackMarker,
                            TrackPieceListener, ProtectedObjectMarker, ProtectedMarker, PieceLayout,
                            ThreeTextRecord>();
    // Classes ending in Item are spread over three lists: HeadStartItem, RunBonusItem and
    // PlainItem here, PlainBonusItem beside PowerUpIconView, and RunLoopItem with
    // PickupSettingItem further down. Look in all three when adding or renaming one.
    brisol::RegisterClasses<ItemDefinition, HeadStartItem, RunBonusItem, PlainItem, ContentManager, StatRowRecord,
                            ChallengeProgressRecord, DistanceMessageRecord, ConfigModel>();
    // CameraRig is not the RunCameraRig registered near the end. They come from different headers,
    // one under gameplay and one under objects, and both entries are needed.
    brisol::RegisterClasses<PlayerCharacter, CameraRig>();
    // The pooling classes are split: PooledInstanceMarker and PooledAttachmentPoint have a list of
    // their own below.
    brisol::RegisterClasses<PooledObject, PooledPickup, PieceProgressHandler>();
    brisol::RegisterClasses<RemoteInitManager, InertBehaviour>();
    // CatalogEntry here, CatalogueEntry in the bundle list and EnvironmentCatalogEntry in the
    // environment list are different types. The first two differ only by the letters "ue", so a
    // slip in spelling can still compile and name the wrong one.
    brisol::RegisterClasses<RunTuning, CacheSaver, CameraFovByScreen, NativeInfo, CatalogEntry,
                            AnimationTestPanel>();
    // The UI manager loads its parts by class name from "ui/parts/". The classes of those parts
    // are registered in the long list that starts with GameScreen, not here.
    brisol::RegisterClasses<GameController, RunEventHandler, UIManager>();
    // None of these types has an include of its own name. A header that seems to match no entry
    // may be the one that declares them, and removing it as unused would stop this list from
    // compiling.
    brisol::RegisterClasses<SdkLogger, EventParam, EventParamList, AnalyticsRequestConfig, HttpTaskRequest,
                            HttpTaskResponse, AdIdInfo, IdentityHash, AnalyticsUrlBuilder, AnalyticsResultCallback,
                            TaskComponent, HttpTask, AdIdFetcher, QueueFileSection, AnalyticsEventStore,
                            AnalyticsCompletionCallback, AnalyticsClient>();
    // The sample listener and the test window are registered like any other class, with no debug
    // condition around them, so every build of this function includes them.
    brisol::RegisterClasses<AdUnitCallback, ParentalGateQuestionCallback, AdBridgeManager, AdFlowCallback,
                            AdSampleListener, AdTestWindow>();
    // Callback and handler types such as LoadedCallback and SwitchStateHandler are entries in
    // their own right; listing the class that uses them does not name them. No class is listed per
    // environment: the five, Depot to Peaks, are told apart by index and bundle name in
    // BundleNames.h.
    brisol::RegisterClasses<EnvironmentDefinition, EnvironmentCatalogEntry, LoadedCallback, EnvironmentManager,
                            SwitchStateHandler, EnvironmentSwitcher, SettingValue, SettingStage,
                            EnvironmentSettings, EnvironmentKeyBanner, RendererToggle, GroundSnap, ComponentAdder,
                            PoseSnapshot, ScreenValuePair>();
    // BundleLoadedCallback and BundleLoadedHandler are two types, as are BundleFailedCallback and
    // BundleFailedHandler. They look like duplicates in the list, but dropping either of a pair
    // would leave that type unregistered.
    brisol::RegisterClasses<BundleLoadedCallback, BundleFailedCallback, BundleDownload, BundleRecord,
                            BundleRecordCatalog, CachedVersionEntry, CachedVersionTable, CatalogueEntry,
                            ContentCatalogue, HttpHelper, BundleLoadedHandler, BundleFailedHandler, BundleManager>();
    brisol::RegisterClasses<RemoteRequestService>();
    brisol::RegisterClasses<GestureHandler, PinchHandler, PositionHandler, SwipeHandler, TrackedTouch,
                            GestureRecognizer>();
    // Registration does not depend on the "debug.console" switch, which is off by default. The
    // classes are registered either way, and the console's host reads the switch itself.
    brisol::RegisterClasses<DebugConsole, DebugConsoleHost, DebugConsoleSwitch>();
    // The download queue and the loaders tell their listeners of progress and completion with
    // message texts from BundleNames.h, such as "SetProgress" and "Close". Those are plain
    // strings, so this list compiles whether or not they still match a listener.
    brisol::RegisterClasses<ContentDownloadQueue, DownloadProgressBar, LanguagePackLoader, PromoContentLoader,
                            CharacterLook>();
    // Each concrete power-up needs its own entry; PowerUp itself is in the first list. The five
    // mode words of the `tuning` command, such as "coinbag", are not these class names, so
    // renaming a class here does not change what the command accepts.
    brisol::RegisterClasses<BoostPowerUp, CoinsPowerUp, GemsPowerUp, SlowTimePowerUp, ClearAheadPowerUp, MagnetPowerUp,
                            ShieldPowerUp, ScorePowerUp, StumbleGuardPowerUp>();
    // A list may hold a single class. Joining it to a neighbour would register the same types
    // through a different template instantiation.
    brisol::RegisterClasses<Chaser>();
    // The Game Center types are listed without a platform test, so their headers must compile on
    // every platform this source is built for.
    brisol::RegisterClasses<GameCenterPlayer, GameCenterScore, GameCenterLeaderboard, GameCenterAchievement,
                            GameCenterAchievementMetadata, GameCenterEventHandler, GameCenterTextHandler,
                            GameCenterPlayersHandler, GameCenterLeaderboardsHandler, GameCenterScoresHandler,
                            GameCenterAchievementsHandler, GameCenterAchievementMetadataHandler, GameCenterManager,
                            GameCenterCountHandler, GameCenterMultiplayerManager, GameCenterMultiplayerListener>();
    // GameDebugConsole is a separate type from the DebugConsole registered above, with a header of
    // its own; both entries are needed.
    brisol::RegisterClasses<GameDebugConsole, NamedObjectCache>();
    // The two names with a leading I, IVKAAnalyticsPlatform and IVKAAnalyticsSender, are
    // registered beside the other types of this client. Neither is covered by the entry of
    // VKAAnalyticsHttpPlatform or VKAAnalyticsSender.
    brisol::RegisterClasses<IVKAAnalyticsPlatform, VKAAnalyticsManager, VKAAnalyticsBinding, VKAAnalyticsLifecycle,
                            VKAAnalyticsSettings, IVKAAnalyticsSender, VKAAnalyticsSender, VKAAnalyticsSenderHost,
                            VKAAnalyticsHttpPlatform, DeviceModelHelper, CrashHubComponent>();
    brisol::RegisterClasses<RealTimeClock, HudCounters, PlayerEffects, PickupCollectedHandler>();
    brisol::RegisterClasses<CharacterRig, TurnTakenHandler>();
    // PowerUpIconView comes from the gameplay folder; PowerUpIcon, from the hud folder, is another
    // type in a later list.
    brisol::RegisterClasses<PowerUpIconView, PlainBonusItem>();
    // The debug command `hudoff` finds this popup's service by the text "RunMessagePopup". That
    // text is held in DebugCommandNames.h, so renaming the class does not update it.
    brisol::RegisterClasses<PrefabInstanceHandler, PrefabLoader, PrefabLoaderRegistry, RunMessagePopup>();
    brisol::RegisterClasses<TrackSign, GrabberHazard, BonusDropTarget>();
    brisol::RegisterClasses<ShootableTarget, Projectile, TapShooter>();
    brisol::RegisterClasses<EffectCue, MarkerComponent, RandomSoundPlayer, Rotator, TweenOnMessage, PrefabAttach,
                            DeviceGenerationFilter, EffectsVolumeFollower, DecorMarker, AnchorMarker, AuthorNoteMarker,
                            IdleMarker, IdleToggleMarker, EmptyTextMarker, SpriteScaleNormalizer>();
    brisol::RegisterClasses<TrackProp, AnimatedObstacle, ApproachAnimator, ReactionProp>();
    brisol::RegisterClasses<ShadowModeSwitcher, VisibilityRelay>();
    // PlatformServices comes from a different SDK folder than the Offerjet types before it: a list
    // is not tied to one header or folder.
    brisol::RegisterClasses<OfferjetPluginBinding, OfferjetNoticeHandler, OfferjetPointsHandler, OfferjetViewHandler,
                            OfferjetPlugin, OfferjetEventRequest, OfferjetEventListener, OfferjetEvent, PlatformServices>();
    // TwitterSampleListener is here, while TwitterManager is in the list with the sharing classes.
    brisol::RegisterClasses<UtilixManager, UtilixNoticeHandler, UtilixTextHandler, UtilixTwoTextsHandler,
                            RemoteNotificationHandler, TextureLoadedCallback, TextureLoadFailedCallback,
                            UtilitySampleListener, TwitterSampleListener>();
    brisol::RegisterClasses<PooledInstanceMarker, PooledAttachmentPoint>();
    brisol::RegisterClasses<RemoteValueStore, ValueAddedHandler, CountdownPanel, CountdownExpiredHandler, CountdownLabel,
                            CountdownEntry, SocialLoginButtons, PlayerAuthenticatedHandler,
                            PlayerAuthenticationFailedHandler, LoginSucceededHandler, LoginFailedHandler>();
    brisol::RegisterClasses<PhysicsMover, FallingProp>();
    brisol::RegisterClasses<RunnerFollower, AmbientEffectSpawner, EnvironmentVoiceCue, UiDepthPlacer>();
    // The 22 parts under "ui/parts/" in FixedResources.h all have their class in this list, and
    // they are loaded by class name: "ui/parts/HubScreen" goes with HubScreen. Renaming one of
    // these classes means renaming its resource and its path there too; case differences do not
    // matter to the lookup.
    brisol::RegisterClasses<GameScreen, UIPopup, TitledScreen, PlainScreen, NotifyPanel, StatusBar, HubScreen,
                            TitleScreen, GameOverScreen, RunHud, StoreTabScreen, PauseScreen, ChallengeScreen,
                            OptionsScreen, StatsScreen, LeaderboardScreen, PrizePickScreen, ContentListScreen,
                            ConfirmResultHandler, ConfirmDialog, MessageClosedHandler, MessagePopup,
                            NoticeClosedHandler, NoticePopup, EnvironmentPackPrompt, AtlasPackPrompt,
                            LanguagePackPrompt, EnvironmentDownloadPanel, DownloadFailedPanel, DialogLayout,
                            TabStyle, UIEventForwarder, AtlasPackDownloader>();
    // PackPrompt is registered apart from EnvironmentPackPrompt, AtlasPackPrompt and
    // LanguagePackPrompt, which are in the list above.
    brisol::RegisterClasses<PackPromptHandler, PackPrompt>();
    brisol::RegisterClasses<ObjectSetToggle, CaptionButtonRow, TextDialogHandler, TextDialog, BasicScreen,
                            TimeScaleFreeBehaviour, FieldSubmitter, ExpandableList, ForwardMover, ScreenFader>();
    brisol::RegisterClasses<RunLoopItem, PickupSettingItem>();
    // The nested types are named through AttrivaClient, so its full definition must be included,
    // not just a forward declaration, and they must be accessible from this function. Registering
    // the outer class does not name them.
    brisol::RegisterClasses<AttrivaClient, AttrivaClient::LogEntry, AttrivaClient::QueuedEvent,
                            AttrivaClient::AttributionHandler, AttrivaClient::BeaconCrossingHandler>();
    // Success, failure and cancellation have handler types of their own, and each is listed
    // separately.
    brisol::RegisterClasses<PostSucceededHandler, PostFailedHandler, RequestFinishedHandler, RequestFailedHandler,
                            TweetSheetCompletedHandler, TwitterManager, SharingFinishedHandler,
                            SharingCancelledHandler, SharingManager>();
    brisol::RegisterClasses<ScreenshotCamera, FrameRateGraph, FrameRateLabel, FrameRateWindow, LinkPanel,
                            OpenUrlPrompt>();
    brisol::RegisterClasses<MaterialPulse, HudFadeRegistry, PowerUpIcon, PanelButtonInfo, RippleSwitch,
                            HudMeter, PowerUpPanel, RunHudConfirmHandler, ItemCard,
                            ObjectiveSlots, PauseMenu, RevivePrompt, PagedScreen, MissionPanel>();
    brisol::RegisterClasses<RunCameraRig, FogBurst, AspectLayout, RunnerTouchAnimation, MessageRelay>();
    // ProximityMaterialSwitch moves a piece's "DetailOverlay" objects to layer 26, a number that
    // the tag manager's content repeats as a literal.
    brisol::RegisterClasses<PathKey, KinematicMover, PieceAmbientAnimation, PieceEventAnimation,
                            RunnerTriggerAnimation, MaterialPair, ProximityMaterialSwitch>();
    brisol::RegisterClasses<QuadraticCurve, ColorGradientKey, ColorGradient, LineToTarget, CameraMaterialSwap,
                            RenderQueueOffset, WidgetMaterialSwap, ShaderAlphaLink, MaterialFader,
                            MaterialApplier, ScreenOverlay>();
    // `hudoff` knows the score board as "Game.ScoreBoard", with the namespace, but the run message
    // popup without one. Service names therefore cannot be derived from class names by one rule.
    brisol::RegisterClasses<RunStatsPanel, RunResultsPanel, PlayerEntry, ScoreBoard, PrizeTableEntry, PrizeTable,
                            PrizeSlot, ChallengePanel>();
    brisol::RegisterClasses<TitleIntroHandler, StoreItemList, UpgradeStoreList, ConsumableStoreList, PowerUpStoreList,
                            CharacterStoreList, PowerUpRow, ConsumableCard, CharacterCard, CharacterPortrait,
                            CharacterSlotView, CharacterRowView, SeenBadge, RunCounterLabels,
                            LanguageDownloadPanel, GameLaunch, NewContentBanner>();
    // The score row's resource is "ui/rows/PlayerEntryRow", but no class of that name is
    // registered; do not expect row paths to follow class names as the UI parts do.
    brisol::RegisterClasses<PlayerEntryView, LeaderboardList, BoardListLayout, OwnEntryRow>();
    // ContentPackButton and CharacterSelectScreen also have fixed resources, at
    // "ui/cards/ContentPackButton" and "ui/CharacterSelectScreen". Neither path is under
    // "ui/parts/", which is why these classes are not among the UI manager's parts.
    brisol::RegisterClasses<EntryTimer, ChallengeTabRecord, ChallengeListPanel, ContentPackEntry, ContentPackList,
                            ContentPackButton, CharacterSelectScreen>();
}
} // namespace Game
