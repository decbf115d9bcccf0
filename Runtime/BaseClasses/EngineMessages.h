/*
 * Holds the engine's messages in one macro list that is expanded with different macros, so that
 * declarations, definitions and registration cannot drift apart. The expansion here declares the
 * records for all users; the source file expands the list again to define them and once more to
 * register them. Position in the list sets the registered index: OnTriggerEnter is 0,
 * OnTriggerExit is 1 and OnUpdateCollider2D is 70, so an entry put in the middle shifts those
 * after it. The count at the end is kept by hand, must match the number of entries and sizes the
 * registration list in advance.
 */
#pragma once

#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

// The engine's messages, in registration order: (name, parameter type,
// options, script-side type name of an int parameter). Each becomes a record
// k<name> (kOnTransformChanged, ...). Classes 53, 226 and 230 (2-D collider,
// billboard asset, 2-D joint) exist only as parameter types here.
#define ORVEX_ENGINE_MESSAGES(X)                                                                             \
    X(OnTriggerEnter, ClassID::Collider, 1, nullptr)                                                         \
    X(OnTriggerExit, ClassID::Collider, 1, nullptr)                                                          \
    X(OnTriggerStay, ClassID::Collider, 1, nullptr)                                                          \
    X(OnCollisionEnter, kMessageDataCollision, 1, nullptr)                                                   \
    X(OnCollisionExit, kMessageDataCollision, 1, nullptr)                                                    \
    X(OnCollisionStay, kMessageDataCollision, 1, nullptr)                                                    \
    X(OnCollisionEnter2D, kMessageDataCollision2D, 1, nullptr)                                               \
    X(OnCollisionExit2D, kMessageDataCollision2D, 1, nullptr)                                                \
    X(OnCollisionStay2D, kMessageDataCollision2D, 1, nullptr)                                                \
    X(OnTriggerEnter2D, 53, 1, nullptr)                                                                      \
    X(OnTriggerExit2D, 53, 1, nullptr)                                                                       \
    X(OnTriggerStay2D, 53, 1, nullptr)                                                                       \
    X(OnJointBreak2D, 230, 1, nullptr)                                                                       \
    X(OnJointBreak, kMessageDataFloat, 1, nullptr)                                                           \
    X(OnTransformChanged, kMessageDataInt, 0, nullptr)                                                       \
    X(OnBeforeTransformParentChanged, 0, 1, nullptr)                                                         \
    X(OnTransformParentChanged, 0, 1, nullptr)                                                               \
    X(OnTransformChildrenChanged, 0, 1, nullptr)                                                             \
    X(OnParticleCollision, ClassID::GameObject, 1, nullptr)                                                  \
    X(OnDidModifyMeshValidity, 0, 0, nullptr)                                                                \
    X(OnDidModifyMeshDelete, ClassID::Mesh, 0, nullptr)                                                      \
    X(OnDidModifyMeshBounds, 0, 0, nullptr)                                                                  \
    X(OnDidModifyMesh, 0, 0, nullptr)                                                                        \
    X(OnLayersChanged, 0, 0, nullptr)                                                                        \
    X(OnDestroyedComponent, 0, 2, nullptr)                                                                   \
    X(OnDidAddComponent, ClassID::Component, 0, nullptr)                                                     \
    X(OnDidRemoveComponent, ClassID::Component, 0, nullptr)                                                  \
    X(OnBecameVisible, 0, 1, nullptr)                                                                        \
    X(OnBecameInvisible, 0, 1, nullptr)                                                                      \
    X(OnWillRenderObject, 0, 5, nullptr)                                                                     \
    X(OnPreCull, 0, 5, nullptr)                                                                              \
    X(OnPostRender, 0, 5, nullptr)                                                                           \
    X(OnPreRender, 0, 5, nullptr)                                                                            \
    X(OnControllerColliderHit, kMessageDataScriptObject, 1, nullptr)                                         \
    X(OnAnimatorMove, 0, 5, nullptr)                                                                         \
    X(OnAnimatorMoveBuiltin, kMessageDataAnimatorMove, 0, nullptr)                                           \
    X(OnAnimatorIK, kMessageDataInt, 5, nullptr)                                                             \
    X(ForceRecreateCollider, 0, 0, nullptr)                                                                  \
    X(OnServerInitialized, kMessageDataInt, 1, "NetworkPlayer")                                              \
    X(OnPlayerConnected, kMessageDataInt, 1, "NetworkPlayer")                                                \
    X(OnConnectedToServer, 0, 1, nullptr)                                                                    \
    X(OnPlayerDisconnected, kMessageDataInt, 1, "NetworkPlayer")                                             \
    X(OnDisconnectedFromServer, kMessageDataInt, 1, "NetworkDisconnection")                                  \
    X(OnFailedToConnect, kMessageDataInt, 1, "NetworkConnectionError")                                       \
    X(OnFailedToConnectToMasterServer, kMessageDataInt, 1, "NetworkConnectionError")                         \
    X(OnDisconnectedFromMasterServer, kMessageDataInt, 1, "NetworkDisconnection")                            \
    X(OnMasterServerEvent, kMessageDataInt, 1, "MasterServerEvent")                                          \
    X(OnLevelWasLoaded, kMessageDataInt, 1, nullptr)                                                         \
    X(OnApplicationPause, kMessageDataBool, 1, nullptr)                                                      \
    X(OnApplicationFocus, kMessageDataBool, 1, nullptr)                                                      \
    X(OnApplicationQuit, 0, 1, nullptr)                                                                      \
    X(OnTerrainChanged, kMessageDataInt, 1, "TerrainChangedFlags")                                           \
    X(OnDidModifyAnimatorController, 0, 0, nullptr)                                                          \
    X(OnDidModifyMotion, 0, 0, nullptr)                                                                      \
    X(OnDidDeleteMotion, 0, 0, nullptr)                                                                      \
    X(OnDidVelocityChange, kMessageDataVelocityChange, 4, nullptr)                                           \
    X(OnDidModifyAvatar, 0, 0, nullptr)                                                                      \
    X(OnRectTransformRemoved, 0, 1, nullptr)                                                                 \
    X(OnDidModifyAudioMixer, 0, 0, nullptr)                                                                  \
    X(OnChangeAudioMixerFloat, kMessageDataMixerFloat, 0, nullptr)                                           \
    X(OnChangeAudioMixerMute, kMessageDataMixerFlag, 0, nullptr)                                             \
    X(OnChangeAudioMixerSolo, kMessageDataMixerFlag, 0, nullptr)                                             \
    X(OnChangeAudioMixerBypassGroupEffects, kMessageDataMixerFlag, 0, nullptr)                               \
    X(OnChangeAudioMixerBypassSingleEffect, kMessageDataMixerFlag, 0, nullptr)                               \
    X(OnRectTransformDimensionsChange, 0, 1, nullptr)                                                        \
    X(OnMovieEvent, kMessageDataInt, 1, nullptr)                                                             \
    X(OnCanvasGroupChanged, 0, 1, nullptr)                                                                   \
    X(OnCanvasHierarchyChanged, 0, 1, nullptr)                                                               \
    X(OnDidDeleteBillboard, 226, 0, nullptr)                                                                 \
    X(OnDidModifyBillboardBounds, 226, 0, nullptr)                                                           \
    X(OnUpdateCollider2D, kMessageDataCollider2DUpdate, 0, nullptr)

// Uses only the name: X(OnJointBreak, kMessageDataFloat, 1, nullptr) becomes extern
// MessageIdentifier kOnJointBreak. The other three arguments matter where the record is defined,
// yet the macro must still accept them, because the list passes four to whatever it is given. The
// name also becomes the message's text in the definition, through #name, so renaming an entry
// changes both the variable and the string.
#define ORVEX_DECLARE_ENGINE_MESSAGE(name, parameterType, options, scriptType)                               \
    extern MessageIdentifier k##name;
// One line expands to 71 declarations. In the list above, each line but the last must end in a
// backslash, with nothing after it, or the macro stops there. A // comment between entries would
// swallow the rest of the list, because lines are joined before comments are removed. The helper
// macro is needed only for this expansion and is undefined right after it, so it does not leak
// into the files that include this header.
ORVEX_ENGINE_MESSAGES(ORVEX_DECLARE_ENGINE_MESSAGE)
#undef ORVEX_DECLARE_ENGINE_MESSAGE

constexpr int kEngineMessageRecordCount = 71;
