#pragma once

// Receives the player profile and the initialisation data of the publisher's
// server as configuration models: a live model, which the upload later
// overwrites with local progress, and a separate server copy that stays as
// downloaded and decides whether a restore may be offered.

#include "game/data/ConfigModel.h"
#include "game/data/StateRecord.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/WebRequest.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
class StateRegistry;

class RemoteInitManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RemoteInitManager, OrvexEngine::MonoBehaviour)

public:
    // The first instance stays; a second only warns.
    void Awake();
    // Destroyed with the question open (the scene unloading), it takes its
    // answers out of the dialog's class-wide events.
    void OnDestroy();

    // The initialisation reply: a status text of 200 replaces the live model
    // and hands the model's challenge counters to the event challenges.
    static bool OnInitReply(const Ref<brisol::Object>& transfer, bool succeeded, const Ref<brisol::Object>& reply);
    // A model of the value when it is a dictionary, else one of defaults.
    static Ref<ConfigModel> CreateModel(const Ref<brisol::Object>& value);
    // Accepted only with status 200 and exactly one element.
    bool OnProfileReply(const Ref<JsonList>& data, int32_t status, bool offerAllowed);
    // At run start the messages waiting for a distance may show again.
    static void ResetDistanceMessages();

    // When the game may pause and an offer switch is on, considers asking
    // whether to restore the server's progress.
    void OnScreenEvent();
    // Asks the restore question when the server allowed an offer and the
    // server profile is ahead (progress offer) or the local progress is a
    // fresh install's (fresh-install offer).
    void OfferRestore(Ref<OrvexEngine::GameObject> context);
    // The answers: either ends the question for this launch; an acceptance
    // copies the server profile into the player record, the characters, the
    // event challenges and the preferences, and saves
    // (RemoteInitManagerRestore.cpp).
    void OnRestoreDeclined();
    void OnRestoreAccepted();
    // The local progress into the live model, which then goes to the server
    // signed (RemoteInitManagerUpload.cpp); nothing without a live model.
    void UploadProfile();
    // The live model's upload request: its JSON in the form, the digest of
    // the JSON and the signing text in the header; null without a signing
    // text.
    Ref<WebRequest> BuildProfileRequest();

    static Ref<RemoteInitManager> get_Instance();
    Ref<ConfigModel> get_Model() const { return Model; }
    void set_Model(Ref<ConfigModel> model) { Model = std::move(model); }
    Ref<ConfigModel> get_ServerProfile() const { return ServerProfile; }
    void set_ServerProfile(Ref<ConfigModel> profile) { ServerProfile = std::move(profile); }
    static bool get_VersionBonusGiven();
    static void set_VersionBonusGiven(bool given);
    bool get_RestoreAnswered() const { return RestoreAnswered; }
    static GameLogger& Logger();

    bool OfferAllowed = false;
    Ref<OrvexEngine::GameObject> PromptContext;
    bool RestoreAnswered = false;
    Ref<ConfigModel> Model;
    Ref<ConfigModel> ServerProfile;

private:
    bool ProfileIsAhead(const StateRecord& record) const;
    bool IsFreshInstallBehind(const StateRecord& record) const;
    void SubscribeAnswers(bool subscribe);
    void SendProfile();
    void RestoreRecord(StateRecord& record) const;
    void RestoreShared(const Ref<StateRegistry>& registry) const;
    void CollectRecord(StateRecord& record);
    void CollectShared(const Ref<StateRegistry>& registry);
};
} // namespace Game
