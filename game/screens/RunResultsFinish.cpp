// The results panel's closing steps: the run committed and reported, the
// prompt sequence or a due login, and the game-over screen handed back.

#include "game/common/LeaderboardIds.h"
#include "game/common/ScreenNames.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ScoreBoard.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/RunResultsPanel.h"
#include "game/screens/RunTally.h"
#include "game/screens/ScriptFailureText.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/PlayerAccount.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Collider.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
brisol::Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace

void RunResultsPanel::EndTally()
{
    // A second chain would commit, report and reveal the same run again.
    if (tallyEnded)
        return;
    // Raised before Finish is called, so the guard already holds while Finish runs; Show lowers it
    // for the next tally.
    tallyEnded = true;
    Finish();
}

// The order matters: the run's end is logged and its values are copied before the commit, the
// profile is uploaded after it, and the buttons come last, once a prompt or login has been
// started. Screen, audio, remote, account and board are each optional; a missing one skips its own
// step and the rest still run.
void RunResultsPanel::Finish()
{
    OrvexEngine::Time::set_timeScale(1.0f);
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    const brisol::Ref<GameOverScreen> screen = manager ? manager->screen4 : nullptr;
    if (screen)
        screen->SetSkipEnabled(false);
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        if (!audio->IsMenuMusicPlaying())
        {
            audio->PlayMenuMusic(4.0f);
            audio->FadeMusic(0.0f, 0.6f);
        }
    }
    LogRunEnd();
    // A copy taken ahead of the commit, so the leaderboards below get this run's figures whatever
    // Commit does to the tally.
    const RunTally::Values run = RunTally::Current();
    RunTally::Commit();
    if (const brisol::Ref<RemoteInitManager> remote = RemoteInitManager::get_Instance())
        remote->UploadProfile();
    if (GameConfig::GetBool(kLoginAfterRunKey, false))
    {
        if (const brisol::Ref<PlayerAccount> account = PlayerAccount::Instance())
            account->Login();
    }
    // The board is filled before it is ranked, so both rankings work on the filled entries. The
    // row limit comes from the leaderboard screen when there is one, otherwise it is 99.
    if (const brisol::Ref<ScoreBoard> board = ServiceRegistry::Find<ScoreBoard>())
    {
        const int32_t rows = manager && manager->screen11 ? manager->screen11->MaxRows() : 99;
        board->Fill();
        board->RankBoardB(rows, true);
        board->RankBoardA(rows, true);
    }
    ReportScores(run.score, run.distance);
    ReportPendingAchievements();
    LogRunObjectives();
    // Cleared only after ReportPendingAchievements has gone through the list; ids left in it would
    // be reported again at the next finish.
    ContentManager::pendingAchievements.Get()->Clear();
    if (screen)
        screen->BeginContinue();
    StorePromptLevel();
    if (screen)
        screen->RevealButtons();
}

void RunResultsPanel::ReportScores(int32_t score, float distance)
{
    GameCenterBinding::ReportScore(score, LeaderboardIds::kScoreBoardId);
    GameCenterBinding::ReportScore(RunTally::WholeDistance(distance), LeaderboardIds::kDistanceBoardId);
}

void RunResultsPanel::LogRunEnd()
{
    // Each report alone: one that fails must not keep the run from being
    // committed or the buttons from coming up.
    const std::pair<const char*, void (*)()> reports[] = {
        {"the run's end", [] { AnalyticsFacade::LogProfile(false); }},
        {"the run's currency", &AnalyticsFacade::FlushCurrencyRecords},
        // Without a prepared run there are no slot texts and nothing to log.
        {"the run's item slots",
         [] {
             if (AnalyticsFacade::HasSlotTexts())
                 AnalyticsFacade::LogSlotTexts();
         }},
    };
    // Each entry pairs a label for the warning with a plain function pointer, which the lambdas
    // can become because they capture nothing. Only script exceptions are caught; anything else
    // leaves the loop, and Finish with it.
    for (const auto& [what, report] : reports)
    {
        try
        {
            report();
        }
        catch (const brisol::ScriptException& failure)
        {
            Logger().Warning(std::string("Logging ") + what + " failed: " + DescribeScriptFailure(failure));
        }
    }
}

void RunResultsPanel::ReportPendingAchievements()
{
    for (const brisol::Ref<brisol::String>& id : *ContentManager::pendingAchievements.Get())
    {
        try
        {
            // Game Center counts progress in percent, so 100 marks the achievement complete. A
            // null id goes out as an empty string.
            GameCenterBinding::ReportAchievement(id ? id->ToUTF8() : std::string(), 100.0f);
        }
        catch (const brisol::ScriptException& failure)
        {
            Logger().Warning("An achievement report failed: " + DescribeScriptFailure(failure));
        }
    }
}

// Starts the prompts only when the level has risen past the stored one and falls on the interval.
// With an interval of 2, going from level 3 to 4 gives (4 - 2) % 2 = 0 and starts the sequence;
// level 5 gives 1 and goes on to the stale-login check.
void RunResultsPanel::StorePromptLevel()
{
    const int32_t level = StateRegistry::Instance()->GetPlayerRecord()->GetLevel();
    // Kept in a local because the key is overwritten just below, while the prompt test still needs
    // the old value.
    const int32_t stored = *UIManager::promptCountKey;
    if (level > stored)
    {
        OrvexEngine::PlayerPrefs::SetInt(Text(ScreenNames::kPromptLevelKey), level);
        UIManager::promptCountKey = level;
    }
    const brisol::Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !controller->CanPause())
        return;
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    // The zero test must come before the remainder, since an interval of 0 would divide by zero.
    if (level > stored && promptLevelInterval != 0 && (level - 2) % promptLevelInterval == 0)
    {
        if (manager)
            manager->StartPromptSequence(true, false, false, nullptr);
    }
    else if (const brisol::Ref<PlayerAccount> account = PlayerAccount::Instance(); account && account->IsLoginStale())
    {
        account->Login();
    }
}

// Sends one event for each objective key, then a closing one with their number. Three keys make
// four events, the last carrying "3" and the environment's key; a null list makes a single event
// with "0".
void RunResultsPanel::LogRunObjectives()
{
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    int32_t count = 0;
    if (record->RunObjectiveKeys)
    {
        for (const brisol::Ref<brisol::String>& key : *record->RunObjectiveKeys)
        {
            AnalyticsFacade::LogEventWithPlayer(kObjectiveEvent, kObjectiveValue, key ? key->ToUTF8() : std::string(),
                                                "", 0);
            ++count;
        }
    }
    std::string place;
    try
    {
        place = StateRegistry::GetEnvironmentCharacterKey();
    }
    catch (const brisol::ScriptException&)
    {
        // A scene without an environment manager logs the count alone.
    }
    AnalyticsFacade::LogEventWithPlayer(kObjectiveEvent, kObjectiveValue, std::to_string(count), place, 0);
}
} // namespace Game
