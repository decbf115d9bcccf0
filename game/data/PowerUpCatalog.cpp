#include "game/data/PowerUpCatalog.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/RecordFields.h"
#include "game/data/ResourceText.h"
#include "game/data/SaveDigest.h"
#include "game/data/WholeFile.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"

namespace Game
{
namespace
{
constexpr char kGameNamespace[] = "Game";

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
    Ref<brisol::String> text = LoadResourceText(kPowerUpTableName);
    if (text.IsNull())
    {
        Logger().Warning(std::string("Power-up table missing: ") + kPowerUpTableName);
        return false;
    }
    return LoadFromText(text);
}

bool PowerUpCatalog::LoadFromText(const Ref<brisol::String>& text)
{
    PowerUps()->Clear();
    Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
    if (!SaveDigest::Verify(envelope))
        return false;
    Ref<brisol::Object> data;
    TryGetEntry(envelope, kDigestDataKey, data);
    Ref<JsonList> rows = AsJsonList(data);
    if (rows.IsNull())
        return false;
    for (int32_t index = 0; index < rows->get_Count(); ++index)
    {
        Ref<brisol::Object> row = rows->get_Item(index);
        Ref<JsonObject> record = AsJsonObject(row);
        if (record.IsNull())
            brisol::RaiseInvalidCast(row.IsNull() ? brisol::ClassOf<brisol::Object>() : row->GetClass(),
                                     brisol::ClassOf<JsonObject>());
        Ref<brisol::Object> typeName;
        if (!TryGetEntry(record, kTypeNameKey, typeName))
            continue;
        Ref<PowerUp> powerUp = Create(TextOf(typeName));
        if (powerUp.IsNull())
            continue;
        powerUp->FromDictionary(record);
        PowerUps()->Add(powerUp);
    }
    return true;
}

Ref<PowerUp> PowerUpCatalog::FindByKind(int32_t kind)
{
    for (int32_t index = 0; index < PowerUps()->get_Count(); ++index)
    {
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
    if (klass == nullptr || !klass->IsSubclassOf(brisol::ClassOf<PowerUp>(), false))
        return nullptr;
    Ref<brisol::Object> made = brisol::NewObject(klass);
    if (made.IsNull())
        return nullptr;
    if (Ref<brisol::Exception> raised = brisol::RunDefaultConstructor(made.Get()))
        brisol::Raise(raised);
    return Ref<PowerUp>::FromObject(made.Get());
}

void PowerUpCatalog::SaveToDataPath()
{
    const std::string separator(1, static_cast<char>(brisol::Path::get_DirectorySeparatorChar()));
    const std::string path = brisol::StringToUTF8(OrvexEngine::Application::get_dataPath().Get()) +
                             separator + kTableWriteFolder + separator + kPowerUpTableFile;
    Ref<JsonList> rows = NewJsonList();
    for (int32_t index = 0; index < PowerUps()->get_Count(); ++index)
        rows->Add(PowerUps()->get_Item(index)->ToDictionary());
    std::string error;
    if (!WriteWholeFile(path, JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(rows).Get())),
                        &error))
        Logger().Warning("Power-up table not written: " + error);
}
} // namespace Game
