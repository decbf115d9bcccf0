/*
 * Shows each hint once and remembers it in the player preferences. Start loads the stored kinds
 * into Shown; Show then checks that list, opens the popup or the dialog, and adds and saves the
 * kind. The store question also hooks two handlers to the confirm dialog's class-wide events, and
 * these come off again on either answer or when the component is destroyed. Awake makes the logger
 * that loading uses for its warning.
 */
#include "game/data/OneTimeHints.h"

#include "game/common/HintKeys.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/ServerNames.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/GameplayQueries.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/PlayerPrefs.h"

#include <iterator>
#include <memory>
#include <string>

namespace Game
{
namespace
{
// Empty until the first Awake, so the static LoadShown tests it before writing a warning.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

using HintKeys::kHintKeys;
using HintKeys::kHintTitleKey;
using HintKeys::kStoreHintKeys;
// Show uses each kind below kStoreHint as an index into this table, so a new message hint needs
// its key here and a higher kStoreHint.
static_assert(std::size(kHintKeys) == OneTimeHints::kStoreHint);
// A confirmed store hint opens the store on this tab, then the profile.
constexpr int32_t kStoreTabOfTheHint = 1;
constexpr char kProfileScreenClass[] = "ProfileScreen";

// Wraps UTF-8 text in the runtime's string type, which the preferences, popup and dialog calls
// take.
Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Calls a member without arguments on the scene's component of the class.
void CallOn(const char* className, const char* member)
{
    // The member is looked up by its name at run time, so renaming it in the target class breaks
    // this call without a compile error.
    const Ref<OrvexEngine::MonoBehaviour> target = GameplayQueries::FindComponent(className);
    if (target.IsNull())
        brisol::RaiseNullReference();
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(target.Get(), member, nullptr, 0, &raised);
    // The invocation hands an exception back through the out parameter; raising it again keeps the
    // failure from being lost.
    if (raised)
        brisol::Raise(raised);
}

// The UI manager, which holds the popup, the dialog and the status bar.
Ref<UIManager> Manager()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager.IsNull())
        brisol::RaiseNullReference("No UI manager");
    return manager;
}

// Passes a member of the manager through, raising at once if it is null, so callers can chain a
// call on the result.
template <typename T>
Ref<T> Part(const Ref<T>& part)
{
    if (part.IsNull())
        brisol::RaiseNullReference();
    return part;
}

// The player record's coins.
int32_t PlayerCoins()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference("No state registry");
    return registry->GetPlayerRecord()->Coins;
}
} // namespace

BRISOL_REGISTER(OneTimeHints, "Bilm", "Game")
void OneTimeHints::Bind(brisol::ClassBuilder<OneTimeHints>& c)
{
    c.Field("Shown", &OneTimeHints::Shown);
    c.Method<&OneTimeHints::LoadShown>("LoadShown");
    c.Method<&OneTimeHints::Show>("Show");
    c.Method<&OneTimeHints::SaveShown>("SaveShown");
    c.Method<&OneTimeHints::ResetAll>("ResetAll");
    c.Method<&OneTimeHints::OnStoreHintConfirmed>("OnStoreHintConfirmed");
    c.Method<&OneTimeHints::UnsubscribeDialog>("UnsubscribeDialog");
}

void OneTimeHints::ctor()
{
    Shown = brisol::New<brisol::List<int32_t>>();
}

void OneTimeHints::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void OneTimeHints::Start()
{
    // Replaces the empty list made by the constructor. Before this, Show would treat every kind as
    // not yet shown.
    Shown = LoadShown();
}

Ref<brisol::List<int32_t>> OneTimeHints::LoadShown()
{
    Ref<brisol::List<int32_t>> shown = brisol::New<brisol::List<int32_t>>();
    const std::string text = OrvexEngine::PlayerPrefs::GetString(Text(kShownHintsKey), Text(""))->ToUTF8();
    // Without this, an empty text would go to the number parser as one empty piece.
    if (text.empty())
        return shown;
    size_t start = 0;
    while (true)
    {
        // "0,3" is read as "0" up to the comma at 1, then from position 2 as "3", the last piece
        // because no further comma is found.
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t kind = 0;
        if (!brisol::TryParseInt32(Text(piece.c_str()).Get(), kind))
        {
            if (*s_Logger)
                (*s_Logger)->Warning("Stored hints are no list of numbers: read as none shown");
            // A fresh list drops the kinds already read too: "0,x" gives no kinds rather than just
            // 0.
            return brisol::New<brisol::List<int32_t>>();
        }
        shown->Add(kind);
        if (comma == std::string::npos)
            return shown;
        start = comma + 1;
    }
}

void OneTimeHints::Show(int32_t kind)
{
    if (Shown->Contains(kind))
        return;
    if (kind >= 0 && kind < kStoreHint)
    {
        Part(Manager()->messagePopup)->Show(Text(kHintKeys[kind]), Text(kHintTitleKey), false, nullptr);
    }
    else if (kind == kStoreHint)
    {
        // Returns before the kind is recorded, so a player with 2499 coins can still be asked
        // later, once 2500 are reached.
        if (PlayerCoins() < kStoreHintCoins)
            return;
        const Ref<ConfirmDialog> dialog = Part(Manager()->confirmDialog);
        const Ref<OneTimeHints> self(this);
        // The handlers are attached before the dialog opens, so no answer can come ahead of them.
        // The flag set below lets OnDestroy know they are still attached.
        ConfirmDialog::add_Confirmed(
            brisol::MakeDelegate<ConfirmDialog::ResultHandler, &OneTimeHints::OnStoreHintConfirmed>(self));
        ConfirmDialog::add_Cancelled(
            brisol::MakeDelegate<ConfirmDialog::ResultHandler, &OneTimeHints::UnsubscribeDialog>(self));
        m_DialogSubscribed = true;
        dialog->Show(Text(kStoreHintKeys[0]), Text(kStoreHintKeys[1]), Text(kStoreHintKeys[2]));
    }
    else
    {
        // A kind outside 0 to 4 is neither shown nor stored.
        return;
    }
    // Reached only after the hint was opened, so a failure above leaves the kind unrecorded. The
    // store question counts as shown once asked, whatever the answer.
    Shown->Add(kind);
    SaveShown();
}

void OneTimeHints::ShowInScene(int32_t kind)
{
    if (const Ref<OneTimeHints> hints = OrvexEngine::Object::FindObjectOfType<OneTimeHints>())
        hints->Show(kind);
}

void OneTimeHints::SaveShown()
{
    std::string text;
    for (int32_t index = 0; index < Shown->get_Count(); ++index)
    {
        if (index > 0)
            text += ',';
        // Kinds are written in the order they were shown, in the form LoadShown splits again.
        text += std::to_string(Shown->get_Item(index));
    }
    OrvexEngine::PlayerPrefs::SetString(Text(kShownHintsKey), Text(text.c_str()));
}

void OneTimeHints::ResetAll()
{
    OrvexEngine::PlayerPrefs::SetString(Text(kShownHintsKey), Text(""));
    // Saves explicitly, whereas SaveShown only sets the text.
    OrvexEngine::PlayerPrefs::Save();
}
void OneTimeHints::OnStoreHintConfirmed()
{
    // Comes first so that the handlers are gone even if one of the steps below raises.
    UnsubscribeDialog();
    const Ref<StoreTabScreen> store = Part(Manager()->screen6);
    store->SetSelectedTab(kStoreTabOfTheHint);
    store->Show();
    Part(Manager()->statusBar)->Show();
    CallOn(kProfileScreenClass, "Reload");
}

// Also the handler for a cancelled dialog. It removes both handlers, since an answer triggers just
// one of them and the other would stay attached. The new delegates stand for the attached ones by
// having the same target and method.
void OneTimeHints::UnsubscribeDialog()
{
    const Ref<OneTimeHints> self(this);
    ConfirmDialog::remove_Confirmed(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &OneTimeHints::OnStoreHintConfirmed>(self));
    ConfirmDialog::remove_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &OneTimeHints::UnsubscribeDialog>(self));
    m_DialogSubscribed = false;
}

void OneTimeHints::OnDestroy()
{
    if (m_DialogSubscribed)
        UnsubscribeDialog();
}
} // namespace Game
