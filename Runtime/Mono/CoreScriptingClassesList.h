/*
 * Holds one table of script classes and methods that generates code only when an includer expands
 * it with two macros of its own. The record's header expands it into one null-initialised pointer
 * field per row, and its source expands it again into one assignment per row, so a field and its
 * look-up come from the same row and cannot drift apart. The lookup word is pasted onto
 * GetScriptingClass or GetScriptingMethod, so it must complete the name of an existing function.
 * Row order sets both the field layout and the order of the look-ups. Field names must be unique
 * across class and method rows, since they become members of one struct.
 */
#pragma once

// The classes and methods of the engine's own script assembly that the engine
// calls, in the record's order. CLASS(field, namespace, class, lookup) and
// METHOD(field, namespace, class, method, lookup); lookup is Required (a miss
// is logged) or Optional (silent).

#define ORVEX_CORE_SCRIPTING_CLASSES(CLASS, METHOD)                                                          \
    CLASS(androidJNIHelperInternal, "OrvexEngine", "_AndroidJNIHelper", Optional)                            \
    CLASS(androidJNIHelper, "OrvexEngine", "AndroidJNIHelper", Optional)                                     \
    CLASS(animationCurve, "OrvexEngine", "AnimationCurve", Required)                                         \
    CLASS(animator, "OrvexEngine", "Animator", Optional)                                                     \
    METHOD(applicationCallLogCallback, "OrvexEngine", "Application", "CallLogCallback", Required)            \
    CLASS(assemblyIsEditorAssembly, "OrvexEngine", "AssemblyIsEditorAssembly", Required)                     \
    CLASS(assetBundleCreateRequest, "OrvexEngine", "AssetBundleCreateRequest", Required)                     \
    CLASS(assetBundleRequest, "OrvexEngine", "AssetBundleRequest", Required)                                 \
    CLASS(asyncOperation, "OrvexEngine", "AsyncOperation", Required)                                         \
    METHOD(checkIsEditorScript, "OrvexEngine", "AttributeHelperEngine", "CheckIsEditorScript", Required)     \
    METHOD(getParentTypeDisallowingMultipleInclusion, "OrvexEngine", "AttributeHelperEngine",                \
           "GetParentTypeDisallowingMultipleInclusion", Required)                                            \
    METHOD(getRequiredComponents, "OrvexEngine", "AttributeHelperEngine", "GetRequiredComponents", Required) \
    METHOD(invokeOnAudioConfigurationChanged, "OrvexEngine", "AudioSettings",                                \
           "InvokeOnAudioConfigurationChanged", Required)                                                    \
    CLASS(bitStream, "OrvexEngine", "BitStream", Required)                                                   \
    CLASS(boneWeight, "OrvexEngine", "BoneWeight", Optional)                                                 \
    CLASS(bounds, "OrvexEngine", "Bounds", Optional)                                                         \
    CLASS(cacheIndex, "OrvexEngine", "CacheIndex", Optional)                                                 \
    CLASS(camera, "OrvexEngine", "Camera", Optional)                                                         \
    METHOD(cameraFireOnPostRender, "OrvexEngine", "Camera", "FireOnPostRender", Required)                    \
    METHOD(cameraFireOnPreCull, "OrvexEngine", "Camera", "FireOnPreCull", Required)                          \
    METHOD(cameraFireOnPreRender, "OrvexEngine", "Camera", "FireOnPreRender", Required)                      \
    CLASS(color, "OrvexEngine", "Color", Optional)                                                           \
    CLASS(color32, "OrvexEngine", "Color32", Optional)                                                       \
    CLASS(component, "OrvexEngine", "Component", Required)                                                   \
    CLASS(coroutine, "OrvexEngine", "Coroutine", Required)                                                   \
    METHOD(cullingGroupSendEvents, "OrvexEngine", "CullingGroup", "SendEvents", Required)                    \
    CLASS(display, "OrvexEngine", "Display", Optional)                                                       \
    METHOD(displayFireDisplaysUpdated, "OrvexEngine", "Display", "FireDisplaysUpdated", Required)            \
    METHOD(displayRecreateDisplayList, "OrvexEngine", "Display", "RecreateDisplayList", Required)            \
    CLASS(playable, "OrvexEngine.Experimental.Director", "Playable", Required)                               \
    CLASS(gradient, "OrvexEngine", "Gradient", Required)                                                     \
    CLASS(gradientAlphaKey, "OrvexEngine", "GradientAlphaKey", Optional)                                     \
    CLASS(gradientColorKey, "OrvexEngine", "GradientColorKey", Optional)                                     \
    CLASS(hideInInspector, "OrvexEngine", "HideInInspector", Optional)                                       \
    CLASS(hostData, "OrvexEngine", "HostData", Required)                                                     \
    CLASS(imageEffectOpaque, "OrvexEngine", "ImageEffectOpaque", Optional)                                   \
    CLASS(imageEffectTransformsToLDR, "OrvexEngine", "ImageEffectTransformsToLDR", Optional)                 \
    CLASS(adBannerView, "OrvexEngine.iOS", "ADBannerView", Required)                                         \
    METHOD(adBannerViewFireBannerFailedToLoad, "OrvexEngine.iOS", "ADBannerView", "FireBannerFailedToLoad",  \
           Required)                                                                                         \
    METHOD(adBannerViewFireBannerWasClicked, "OrvexEngine.iOS", "ADBannerView", "FireBannerWasClicked",      \
           Required)                                                                                         \
    METHOD(adBannerViewFireBannerWasLoaded, "OrvexEngine.iOS", "ADBannerView", "FireBannerWasLoaded",        \
           Required)                                                                                         \
    CLASS(adInterstitialAd, "OrvexEngine.iOS", "ADInterstitialAd", Required)                                 \
    METHOD(adInterstitialAdFireInterstitialWasLoaded, "OrvexEngine.iOS", "ADInterstitialAd",                 \
           "FireInterstitialWasLoaded", Required)                                                            \
    METHOD(adInterstitialAdFireInterstitialWasViewed, "OrvexEngine.iOS", "ADInterstitialAd",                 \
           "FireInterstitialWasViewed", Required)                                                            \
    CLASS(localNotification, "OrvexEngine.iOS", "LocalNotification", Required)                               \
    CLASS(onDemandResourcesRequest, "OrvexEngine.iOS", "OnDemandResourcesRequest", Optional)                 \
    CLASS(remoteNotification, "OrvexEngine.iOS", "RemoteNotification", Required)                             \
    CLASS(iSerializationCallbackReceiver, "OrvexEngine", "ISerializationCallbackReceiver", Required)         \
    METHOD(onAfterDeserialize, "OrvexEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize",        \
           Optional)                                                                                         \
    METHOD(onBeforeSerialize, "OrvexEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize",          \
           Optional)                                                                                         \
    CLASS(keyframe, "OrvexEngine", "Keyframe", Required)                                                     \
    CLASS(layerMask, "OrvexEngine", "LayerMask", Optional)                                                   \
    CLASS(lod, "OrvexEngine", "LOD", Optional)                                                               \
    CLASS(matrix4x4, "OrvexEngine", "Matrix4x4", Optional)                                                   \
    CLASS(monoBehaviour, "OrvexEngine", "MonoBehaviour", Required)                                           \
    CLASS(networkMessageInfo, "OrvexEngine", "NetworkMessageInfo", Required)                                 \
    CLASS(networkPlayer, "OrvexEngine", "NetworkPlayer", Required)                                           \
    CLASS(networkViewID, "OrvexEngine", "NetworkViewID", Required)                                           \
    CLASS(object, "OrvexEngine", "Object", Required)                                                         \
    CLASS(proceduralPropertyDescription, "OrvexEngine", "ProceduralPropertyDescription", Optional)           \
    CLASS(quaternion, "OrvexEngine", "Quaternion", Optional)                                                 \
    CLASS(rect, "OrvexEngine", "Rect", Optional)                                                             \
    CLASS(rectOffset, "OrvexEngine", "RectOffset", Optional)                                                 \
    CLASS(guiStyle, "OrvexEngine", "GUIStyle", Optional)                                                     \
    METHOD(rectTransformSendReapplyDrivenProperties, "OrvexEngine", "RectTransform",                         \
           "SendReapplyDrivenProperties", Required)                                                          \
    CLASS(commandBuffer, "OrvexEngine.Rendering", "CommandBuffer", Optional)                                 \
    CLASS(graphicsDeviceType, "OrvexEngine.Rendering", "GraphicsDeviceType", Optional)                       \
    CLASS(reflectionProbeBlendInfo, "OrvexEngine.Rendering", "ReflectionProbeBlendInfo", Optional)           \
    CLASS(sphericalHarmonicsL2, "OrvexEngine.Rendering", "SphericalHarmonicsL2", Optional)                   \
    CLASS(renderTexture, "OrvexEngine", "RenderTexture", Optional)                                           \
    CLASS(resolution, "OrvexEngine", "Resolution", Optional)                                                 \
    CLASS(resourceRequest, "OrvexEngine", "ResourceRequest", Required)                                       \
    CLASS(rpc, "OrvexEngine", "RPC", Required)                                                               \
    CLASS(scriptableObject, "OrvexEngine", "ScriptableObject", Required)                                     \
    METHOD(sendMouseEventsDoSendMouseEvents, "OrvexEngine", "SendMouseEvents", "DoSendMouseEvents",          \
           Required)                                                                                         \
    METHOD(sendMouseEventsSetMouseMoved, "OrvexEngine", "SendMouseEvents", "SetMouseMoved", Required)        \
    CLASS(formerlySerializedAsAttribute, "OrvexEngine.Serialization", "FormerlySerializedAsAttribute",       \
          Required)                                                                                          \
    CLASS(serializeField, "OrvexEngine", "SerializeField", Required)                                         \
    CLASS(serializePrivateVariables, "OrvexEngine", "SerializePrivateVariables", Required)                   \
    CLASS(setupCoroutine, "OrvexEngine", "SetupCoroutine", Required)                                         \
    METHOD(setupCoroutineInvokeMember, "OrvexEngine", "SetupCoroutine", "InvokeMember", Required)            \
    METHOD(setupCoroutineInvokeMoveNext, "OrvexEngine", "SetupCoroutine", "InvokeMoveNext", Required)        \
    CLASS(sharedBetweenAnimatorsAttribute, "OrvexEngine", "SharedBetweenAnimatorsAttribute", Required)       \
    CLASS(gameCenterPlatform, ORVEX_GAME_CENTER_NAMESPACE, "GameCenterPlatform", Required)                   \
    ORVEX_GAME_CENTER_METHOD(METHOD, AchievementCallbackWrapper)                                             \
    ORVEX_GAME_CENTER_METHOD(METHOD, AuthenticateCallbackWrapper)                                            \
    ORVEX_GAME_CENTER_METHOD(METHOD, ClearAchievementDescriptions)                                           \
    ORVEX_GAME_CENTER_METHOD(METHOD, ClearFriends)                                                           \
    ORVEX_GAME_CENTER_METHOD(METHOD, ClearUsers)                                                             \
    ORVEX_GAME_CENTER_METHOD(METHOD, LeaderboardCallbackWrapper)                                             \
    ORVEX_GAME_CENTER_METHOD(METHOD, PopulateLocalUser)                                                      \
    ORVEX_GAME_CENTER_METHOD(METHOD, ProgressCallbackWrapper)                                                \
    ORVEX_GAME_CENTER_METHOD(METHOD, SafeSetUserImage)                                                       \
    ORVEX_GAME_CENTER_METHOD(METHOD, ScoreCallbackWrapper)                                                   \
    ORVEX_GAME_CENTER_METHOD(METHOD, ScoreLoaderCallbackWrapper)                                             \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetAchievementDescription)                                              \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetAchievementDescriptionImage)                                         \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetFriendImage)                                                         \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetFriends)                                                             \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetUser)                                                                \
    ORVEX_GAME_CENTER_METHOD(METHOD, SetUserImage)                                                           \
    ORVEX_GAME_CENTER_METHOD(METHOD, TriggerAchievementDescriptionCallback)                                  \
    ORVEX_GAME_CENTER_METHOD(METHOD, TriggerFriendsCallbackWrapper)                                          \
    ORVEX_GAME_CENTER_METHOD(METHOD, TriggerResetAchievementCallback)                                        \
    ORVEX_GAME_CENTER_METHOD(METHOD, TriggerUsersCallbackWrapper)                                            \
    CLASS(gcAchievementData, ORVEX_GAME_CENTER_NAMESPACE, "GcAchievementData", Required)                     \
    CLASS(gcAchievementDescriptionData, ORVEX_GAME_CENTER_NAMESPACE, "GcAchievementDescriptionData",         \
          Required)                                                                                          \
    CLASS(gcScoreData, ORVEX_GAME_CENTER_NAMESPACE, "GcScoreData", Required)                                 \
    CLASS(gcUserProfileData, ORVEX_GAME_CENTER_NAMESPACE, "GcUserProfileData", Required)                     \
    METHOD(extractStackTrace, "OrvexEngine", "StackTraceUtility", "ExtractStackTrace", Required)             \
    METHOD(postprocessStacktrace, "OrvexEngine", "StackTraceUtility", "PostprocessStacktrace", Required)     \
    METHOD(extractStringFromExceptionInternal, "OrvexEngine", "StackTraceUtility",                           \
           "ExtractStringFromExceptionInternal", Required)                                                   \
    METHOD(setProjectFolder, "OrvexEngine", "StackTraceUtility", "SetProjectFolder", Required)               \
    CLASS(stateMachineBehaviour, "OrvexEngine", "StateMachineBehaviour", Required)                           \
    METHOD(registerUECatcher, "OrvexEngine", "UnhandledExceptionHandler", "RegisterUECatcher", Required)     \
    CLASS(orvexException, "OrvexEngine", "OrvexException", Required)                                         \
    CLASS(vector2, "OrvexEngine", "Vector2", Optional)                                                       \
    CLASS(vector3, "OrvexEngine", "Vector3", Optional)                                                       \
    CLASS(vector4, "OrvexEngine", "Vector4", Optional)                                                       \
    CLASS(waitForEndOfFrame, "OrvexEngine", "WaitForEndOfFrame", Required)                                   \
    CLASS(waitForFixedUpdate, "OrvexEngine", "WaitForFixedUpdate", Required)                                 \
    CLASS(waitForSeconds, "OrvexEngine", "WaitForSeconds", Required)                                         \
    CLASS(www, "OrvexEngine", "WWW", Optional)

// Defined below the list that uses it, which works because a macro's body is expanded where the
// list is used, not where it is defined. It must therefore stay defined for as long as an includer
// may expand the list, so it is not undefined here. The class rows and the method helper below
// share it, so changing this string moves the look-up of every row that names it.
#define ORVEX_GAME_CENTER_NAMESPACE "OrvexEngine.SocialPlatforms.GameCenter"
// Builds a METHOD row from one bare name, used both as the end of the field name and, turned into
// a string, as the method to look up. SetUser gives the field gameCenterPlatformSetUser and the
// method name "SetUser"; in the record's source that becomes a GetScriptingMethodRequired call on
// the GameCenterPlatform class. Renaming an entry thus renames the field its readers use as well,
// and the spelling, case included, must be the script method's own. The includer's macro is passed
// in as METHOD because it differs between the field and look-up expansions. Each row made here is
// Required; a method needing a silent look-up has to be written as a plain METHOD row.
#define ORVEX_GAME_CENTER_METHOD(METHOD, name)                                                               \
    METHOD(gameCenterPlatform##name, ORVEX_GAME_CENTER_NAMESPACE, "GameCenterPlatform", #name, Required)
