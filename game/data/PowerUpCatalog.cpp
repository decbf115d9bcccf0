/*
 * Builds the list of power-ups from the shipped table and looks them up by kind. Load fetches the
 * text and passes it to LoadFromText, which checks it, has Create make an object of the class each
 * row names, and lets that object read its own row. All of it works on one shared list, which is
 * cleared at the start of each LoadFromText.
 */
#include "game/data/PowerUpCatalog.h"

#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/TableRows.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"

namespace Game
{
namespace
{
constexpr char kGameNamespace[] = "Game";

// The list object is made once and then only cleared and refilled, so a reference from PowerUps()
// sees later loads.
brisol::ClassStatic<Ref<PowerUpCatalog::PowerUpList>> s_PowerUps(+[]() {
    return brisol::New<PowerUpCatalog::PowerUpList>();
});
} // namespace

GameLogger& PowerUpCatalog::Logger()
{
    static GameLogger logger("PowerUpCatalog");
    return logger;
}

const Ref<PowerUpCatalog::PowerUpList>& PowerUpCatalog::PowerUps()
{
    return *s_PowerUps;
}

bool PowerUpCatalog::Load()
{
    Ref<brisol::String> text = LoadTableText(Logger(), "Power-up", kPowerUpTableName);
    // A null text stops here, before LoadFromText clears the list, so the earlier contents
    // survive.
    return !text.IsNull() && LoadFromText(text);
}

bool PowerUpCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    PowerUps()->Clear();
    Ref<JsonList> rows = VerifiedTableRows(text);
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<JsonObject> record = TableRow(rows->get_Item(index));
        Ref<brisol::Object> typeName;
        // A row without a type name, or whose class Create turns down, is skipped and the load
        // still answers true.
        if (!TryGetEntry(record, kTypeNameKey, typeName))
            continue;
        Ref<PowerUp> powerUp = Create(TextOf(typeName));
        if (powerUp.IsNull())
            continue;
        // The row is read before the object is added, so a power-up whose reading raises never
        // enters the list.
        powerUp->FromDictionary(record);
        PowerUps()->Add(powerUp);
    }
    return true;
}

Ref<PowerUp> PowerUpCatalog::FindByKind(int32_t kind)
{
    for (int32_t index = 0; index < PowerUps()->get_Count(); ++index)
    {
        // If two rows share a kind, the earlier one is found.
        if (PowerUps()->get_Item(index)->Kind == kind)
            return PowerUps()->get_Item(index);
    }
    return nullptr;
}

Ref<PowerUp> PowerUpCatalog::Create(const Ref<brisol::String>& typeName)
{
    if (typeName.IsNull())
        return nullptr;
    const std::string name = brisol::StringToUTF8(typeName.Get());
    const brisol::Class* klass = brisol::FindClassInAnyImage(kGameNamespace, name.c_str());
    // The name comes from table data, so the class must prove to be a PowerUp before an object of
    // it is made and cast below.
    if (klass == nullptr || !klass->IsSubclassOf(brisol::ClassOf<PowerUp>(), false))
        return nullptr;
    Ref<brisol::Object> made = brisol::NewObject(klass);
    if (made.IsNull())
        return nullptr;
    // NewObject does not run the constructor, so it is run here, and its exception goes on to the
    // caller.
    if (Ref<brisol::Exception> raised = brisol::RunDefaultConstructor(made.Get()))
        brisol::Raise(raised);
    return Ref<PowerUp>::FromObject(made.Get());
}

void PowerUpCatalog::SaveToDataPath()
{
    Ref<JsonList> rows = NewJsonList();
    // Writes what was loaded, in list order; rows skipped while loading are therefore not in the
    // output.
    for (int32_t index = 0; index < PowerUps()->get_Count(); ++index)
        rows->Add(PowerUps()->get_Item(index)->ToDictionary());
    WriteTableToDataPath(Logger(), "Power-up", kPowerUpTableFile, rows);
}
} // namespace Game
