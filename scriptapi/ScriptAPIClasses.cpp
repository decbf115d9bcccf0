/*
 * One function hands the scripting API's classes to the class library, grouped by subject, and
 * leaves some larger areas to functions of their own. The classes are template arguments, so the
 * headers that declare them have to be included above. What scripts can call on a class is not
 * decided here but in that class's Bind, as with Renderer::Bind or Screen::Bind. The function
 * takes no input, returns nothing and does not record that it has run.
 */
#include "scriptapi/ScriptAPIClasses.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationCurve.h"
#include "scriptapi/AnimationEvent.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/AnimationStateEnumerator.h"
#include "scriptapi/Animator.h"
#include "scriptapi/AnimatorControllerPlayable.h"
#include "scriptapi/AnimatorInfoRecords.h"
#include "scriptapi/Application.h"
#include "scriptapi/AssetBundle.h"
#include "scriptapi/AssetBundleCreateRequest.h"
#include "scriptapi/AssetBundleRequest.h"
#include "scriptapi/AsyncOperation.h"
#include "scriptapi/AttributeHelperEngine.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioListener.h"
#include "scriptapi/AudioSettings.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Component.h"
#include "scriptapi/Coroutine.h"
#include "scriptapi/CullingGroup.h"
#include "scriptapi/Debug.h"
#include "scriptapi/DebugLogHandler.h"
#include "scriptapi/Display.h"
#include "scriptapi/Font.h"
#include "scriptapi/FormTranscoder.h"
#include "scriptapi/GL.h"
#include "scriptapi/GUIElement.h"
#include "scriptapi/GUILayer.h"
#include "scriptapi/GUIText.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Gizmos.h"
#include "scriptapi/GameCenterPlatform.h"
#include "scriptapi/Gradient.h"
#include "scriptapi/IMGUIScriptClasses.h"
#include "scriptapi/Input.h"
#include "scriptapi/LayoutStack.h"
#include "scriptapi/Light.h"
#include "scriptapi/LineRenderer.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mesh.h"
#include "scriptapi/MeshFilter.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/NetworkingScriptClasses.h"
#include "scriptapi/NotificationServices.h"
#include "scriptapi/PlatformAdsAndDeviceClasses.h"
#include "scriptapi/Object.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/ParticleAnimator.h"
#include "scriptapi/ParticleEmitter.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/PhysicsScriptClasses.h"
#include "scriptapi/Playable.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Projector.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Ray.h"
#include "scriptapi/RectTransform.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/ResourceRequest.h"
#include "scriptapi/Resources.h"
#include "scriptapi/SceneManager.h"
#include "scriptapi/Screen.h"
#include "scriptapi/ScriptableObject.h"
#include "scriptapi/StateMachineBehaviour.h"
#include "scriptapi/SerializedEvent.h"
#include "scriptapi/SetupCoroutine.h"
#include "scriptapi/Shader.h"
#include "scriptapi/SkeletonBone.h"
#include "scriptapi/StackTraceUtility.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/TextAsset.h"
#include "scriptapi/Texture.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/Time.h"
#include "scriptapi/Touch.h"
#include "scriptapi/TouchScreenKeyboard.h"
#include "scriptapi/TrackedReference.h"
#include "scriptapi/Transform.h"
#include "scriptapi/UnhandledExceptionHandler.h"
#include "scriptapi/ValueTypeClasses.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/WWW.h"
#include "scriptapi/WWWForm.h"
#include "scriptapi/YieldInstruction.h"

namespace OrvexEngine
{

// The calls run from top to bottom with no result checked between them. To add a class, include
// its header and name it in the list for its subject, or in the separate function that covers the
// subject. A misspelt or undeclared class stops the build instead of failing when a script looks
// for it.
void RegisterScriptAPIClasses()
{
    // Inside this namespace, Object means OrvexEngine::Object. It is not brisol::Object, which is
    // the direct base of classes such as Screen and Resources.
    brisol::RegisterClasses<Object, MissingObjectException, Vector3, Quaternion, Time, YieldInstruction,
                            WaitForSeconds, WaitForFixedUpdate, WaitForEndOfFrame, Coroutine,
                            SetupCoroutine>();
    brisol::RegisterClasses<ISerializationCallbackReceiver, StoredCallArguments, StoredCall, StoredCallGroup,
                            EventCallList, SerializedEventBase, SerializedEvent>();
    // MonoBehaviour is named here, one call ahead of Component and Behaviour, so do not read the
    // lists as being sorted with base classes first.
    brisol::RegisterClasses<Debug, GameObject, Transform, MonoBehaviour, AttributeHelperEngine,
                            SerializeField, SerializePrivateVariables, SharedBetweenAnimatorsAttribute, RPC,
                            ComponentRequirementAttribute, ComponentMenuAttribute, EditModeAttribute,
                            AssemblyIsEditorAssembly, SingleComponentAttribute, RequiredComponentsAttribute,
                            Serialization::FormerlySerializedAsAttribute>();
    // ReapplyDrivenPropertiesHandler is nested in RectTransform and has an entry of its own beside
    // it. The callback types nested in Camera, Font and AudioClip are treated the same way below.
    brisol::RegisterClasses<Component, Behaviour, RectTransform,
                            RectTransform::ReapplyDrivenPropertiesHandler>();
    // These classes work together: Resources::LoadAsync returns a ResourceRequest, which derives
    // from AsyncOperation. SceneManager needs the prefix because it lives in a nested C++
    // namespace; the namespace scripts see comes from its own BRISOL_REGISTER line.
    brisol::RegisterClasses<Resources, ScriptableObject, StateMachineBehaviour, AsyncOperation, ResourceRequest,
                            SceneManagement::SceneManager>();
    brisol::RegisterClasses<AssetBundle, AssetBundleRequest, AssetBundleCreateRequest, FormTranscoder,
                            WWWForm, WWW>();
    // Screen has only static methods, yet it needs an entry like the others, since scripts reach
    // those methods through the class.
    brisol::RegisterClasses<TransformChildEnumerator, Touch, Input, PlayerPrefs, PlayerPrefsStoreException,
                            QualitySettings, Screen, SystemInfo, TouchScreenKeyboard,
                            TouchScreenKeyboard_InternalConstructorHelperArguments>();
    // No preprocessor condition surrounds the iOS and Game Center registrations, so they run in
    // every build of this code.
    brisol::RegisterClasses<iOS::NotificationServices, iOS::RemoteNotification, iOS::LocalNotification>();
    iOS::RegisterPlatformAdsAndDeviceClasses();
    SocialPlatforms::GameCenter::RegisterGameCenterClasses();
    brisol::RegisterClasses<ILogHandler, ILogger, Logger, DebugLogHandler, LogCallback, Application>();
    brisol::RegisterClasses<StackTraceUtility, OrvexException, UnhandledExceptionHandler, TrackedReference,
                            LayoutStack>();
    brisol::RegisterClasses<Camera, Camera::CameraCallback, Ray, Light, RenderSettings, GL, Gizmos>();
    brisol::RegisterClasses<CullingGroupEvent, StateChangedHandler, CullingGroup, DisplaysUpdatedHandler,
                            Display>();
    // Base and derived classes are both written out: RenderTexture derives from Texture, and each
    // has an entry.
    brisol::RegisterClasses<Texture, Texture2D, RenderTexture, Shader, Material, Gradient, TextAsset,
                            GUIElement, GUITexture, GUIText, GUILayer>();
    brisol::RegisterClasses<Mesh, MeshFilter, Renderer, MeshRenderer, LineRenderer, Projector>();
    // The two callback names differ by one word only; neither entry is a repeat of the other.
    brisol::RegisterClasses<Font, Font::TextureRebuiltCallback, Font::FontTextureRebuiltCallback>();
    brisol::RegisterClasses<AudioClip, AudioClip::PCMReaderCallback, AudioClip::PCMSetPositionCallback,
                            AudioSource, AudioListener, AudioSettings,
                            AudioSettings::AudioConfigurationHandler>();
    brisol::RegisterClasses<ParticleSystem, ParticleSystem::IteratorDelegate, ParticleEmitter,
                            ParticleAnimator>();
    // Value types, physics and networking have functions of their own. Vector3, Quaternion and Ray
    // are nevertheless named in the lists above, so look in both places before adding a value
    // type.
    RegisterValueTypeClasses();
    RegisterPhysicsScriptClasses();
    RegisterNetworkingScriptClasses();
    brisol::RegisterClasses<AnimatorStateInfo, AnimatorTransitionInfo, AnimatorClipInfo, SkeletonBone>();
    brisol::RegisterClasses<AnimationCurve, Animation, AnimationState, AnimationEvent, Animator>();
    brisol::RegisterClasses<AnimationStateEnumerator>();
    // The nested namespace has to be spelled out for each class, as no using directive brings it
    // in.
    brisol::RegisterClasses<Experimental::Director::FrameData, Experimental::Director::Playable,
                            Experimental::Director::AnimatorControllerPlayable>();
    // GUIElement, GUITexture, GUIText and GUILayer are registered above with the textures, not
    // through this call.
    RegisterIMGUIScriptClasses();
}

} // namespace OrvexEngine
