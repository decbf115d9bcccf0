#include "game/data/OneTimeHints.h"

#include "game/common/PreferenceKeys.h"
#include "game/services/GameplayQueries.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/PlayerPrefs.h"

#include <memory>
#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

constexpr const char* kHintKeys[4] = {"hint.swipe", "hint.jump", "hint.boost", "hint.shop"};
constexpr char kHintTitleKey[] = "hint.title";
constexpr const char* kStoreHintKeys[3] = {"hint.store.question", "restore.yes", "restore.no"};
constexpr char kMessagePopupClass[] = "MessagePopup";
constexpr char kConfirmDialogClass[] = "ConfirmDialog";
// The screens a confirmed store hint opens, in the order it opens them.
constexpr char kShopScreenClass[] = "ShopScreen";
constexpr int32_t kShopTabOfTheHint = 1;
constexpr char kStatusBarClass[] = "StatusBar";
constexpr char kProfileScreenClass[] = "ProfileScreen";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void CallByName(const Ref<OrvexEngine::MonoBehaviour>& target, const char* member,
                const Ref<brisol::Object>* arguments, int count)
{
    if (target.IsNull())
        brisol::RaiseNullReference();
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(target.Get(), member, arguments, count, &raised);
    if (raised)
        brisol::Raise(raised);
}

void CallOn(const char* className, const char* member, const Ref<brisol::Object>* arguments = nullptr,
            int count = 0)
{
    CallByName(GameplayQueries::FindComponent(className), member, arguments, count);
}

void InvokeDialogAccessor(const brisol::Class* dialogClass, const char* accessor,
                          const Ref<DialogResultHandler>& handler)
{
    const Ref<brisol::Object> arguments[] = {handler};
    Ref<brisol::Exception> raised;
    brisol::InvokeStaticByName(dialogClass, accessor, arguments, 1, &raised);
    if (raised)
        brisol::Raise(raised);
}

// Adds a handler to the dialog's class-wide confirm or cancel event.
void SubscribeDialogEvent(const char* accessor, const Ref<DialogResultHandler>& handler)
{
    const Ref<OrvexEngine::MonoBehaviour> dialog = GameplayQueries::FindComponent(kConfirmDialogClass);
    if (dialog.IsNull())
        brisol::RaiseNullReference("No confirm dialog");
    InvokeDialogAccessor(dialog->GetClass(), accessor, handler);
}

// Removes a handler by the dialog's class, which outlives its instances:
// the dialog may be gone already when the hints are destroyed.
void UnsubscribeDialogEvent(const char* accessor, const Ref<DialogResultHandler>& handler)
{
    if (const brisol::Class* dialogClass = GameplayQueries::FindGameClass(kConfirmDialogClass))
        InvokeDialogAccessor(dialogClass, accessor, handler);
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

BRISOL_REGISTER(DialogResultHandler, "Bilm", "Game")
void DialogResultHandler::Bind(brisol::ClassBuilder<DialogResultHandler>&) {}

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
    Shown = LoadShown();
}

Ref<brisol::List<int32_t>> OneTimeHints::LoadShown()
{
    Ref<brisol::List<int32_t>> shown = brisol::New<brisol::List<int32_t>>();
    const std::string text = OrvexEngine::PlayerPrefs::GetString(Text(kShownHintsKey), Text(""))->ToUTF8();
    if (text.empty())
        return shown;
    size_t start = 0;
    while (true)
    {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t kind = 0;
        if (!brisol::TryParseInt32(Text(piece.c_str()).Get(), kind))
        {
            if (*s_Logger)
                (*s_Logger)->Warning("Stored hints are no list of numbers: read as none shown");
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
        const Ref<brisol::Object> arguments[] = {Text(kHintKeys[kind]), Text(kHintTitleKey), brisol::Box<int32_t>(0),
                                                 brisol::Box<bool>(false)};
        CallOn(kMessagePopupClass, "Show", arguments, 4);
    }
    else if (kind == kStoreHint)
    {
        if (PlayerCoins() < kStoreHintCoins)
            return;
        const Ref<OneTimeHints> self(this);
        SubscribeDialogEvent("add_Confirmed",
                             brisol::MakeDelegate<DialogResultHandler, &OneTimeHints::OnStoreHintConfirmed>(self));
        SubscribeDialogEvent("add_Cancelled",
                             brisol::MakeDelegate<DialogResultHandler, &OneTimeHints::UnsubscribeDialog>(self));
        m_DialogSubscribed = true;
        const Ref<brisol::Object> arguments[] = {Text(kStoreHintKeys[0]), Text(kStoreHintKeys[1]),
                                                 Text(kStoreHintKeys[2])};
        CallOn(kConfirmDialogClass, "Show", arguments, 3);
    }
    else
    {
        return;
    }
    Shown->Add(kind);
    SaveShown();
}

void OneTimeHints::SaveShown()
{
    std::string text;
    for (int32_t index = 0; index < Shown->get_Count(); ++index)
    {
        if (index > 0)
            text += ',';
        text += std::to_string(Shown->get_Item(index));
    }
    OrvexEngine::PlayerPrefs::SetString(Text(kShownHintsKey), Text(text.c_str()));
}

void OneTimeHints::ResetAll()
{
    OrvexEngine::PlayerPrefs::SetString(Text(kShownHintsKey), Text(""));
    OrvexEngine::PlayerPrefs::Save();
}
void OneTimeHints::OnStoreHintConfirmed()
{
    UnsubscribeDialog();
    const Ref<brisol::Object> tab[] = {brisol::Box<int32_t>(kShopTabOfTheHint)};
    CallOn(kShopScreenClass, "set_Tab", tab, 1);
    CallOn(kShopScreenClass, "Show");
    CallOn(kStatusBarClass, "Show");
    CallOn(kProfileScreenClass, "Reload");
}

void OneTimeHints::UnsubscribeDialog()
{
    const Ref<OneTimeHints> self(this);
    UnsubscribeDialogEvent("remove_Confirmed",
                           brisol::MakeDelegate<DialogResultHandler, &OneTimeHints::OnStoreHintConfirmed>(self));
    UnsubscribeDialogEvent("remove_Cancelled",
                           brisol::MakeDelegate<DialogResultHandler, &OneTimeHints::UnsubscribeDialog>(self));
    m_DialogSubscribed = false;
}

void OneTimeHints::OnDestroy()
{
    if (m_DialogSubscribed)
        UnsubscribeDialog();
}
} // namespace Game
