/*
 * Holds the conversions applied when values pass between the player record and the profile. Lists
 * are copied, progress numbers are cut to whole numbers, and statistic rows are brought to a fixed
 * length. The functions do not depend on each other and share no changing state.
 */
#include "game/data/ProfileTransfer.h"

#include "game/gameplay/RunController.h"
#include "game/screens/PrizePickScreen.h"

#include <cmath>
#include <limits>

namespace Game::ProfileTransfer
{
namespace
{
// The options screen writes its second switch under this key.
constexpr char kSecondSettingKey[] = "options.settingB";
} // namespace

void CopyList(const Ref<IntList>& source, const Ref<IntList>& target)
{
    if (source.IsNull() || source->get_Count() == 0)
        return;
    target->Clear();
    for (int32_t index = 0; index < source->get_Count(); ++index)
        target->Add(source->get_Item(index));
}

int32_t WholeProgress(float progress)
{
    if (std::isnan(progress))
        return 0;
    // The bounds are compared as doubles because 2147483647 has no exact float form, and before
    // the cast because converting a number out of range is undefined. 3.9 gives 3, -3.9 gives -3
    // and 3e9 gives 2147483647.
    const double whole = std::trunc(static_cast<double>(progress));
    if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

Ref<StateRecord::StatRow> RecordRow(const Ref<StatRowRecord>& row)
{
    Ref<StateRecord::StatRow> values = brisol::New<StateRecord::StatRow>();
    const Ref<StatRowRecord::ValueList> source = row.IsNull() ? nullptr : row->Values;
    // A missing row or a row without a list adds nothing here, and values past PersistentStatCount
    // are dropped. The padding below then brings the result to exactly that length.
    for (int32_t index = 0; !source.IsNull() && index < source->get_Count() &&
                            index < StateRecord::PersistentStatCount;
         ++index)
        values->Add(source->get_Item(index));
    while (values->get_Count() < StateRecord::PersistentStatCount)
        values->Add(0.0f);
    return values;
}

bool HoldsVersion(const Ref<ConfigModel::TextList>& names, const std::string& version)
{
    for (int32_t index = 0; !names.IsNull() && index < names->get_Count(); ++index)
    {
        const Ref<brisol::String> name = names->get_Item(index);
        // The comparison is exact, so "1.2" does not match "1.2.0".
        if (!name.IsNull() && name->ToUTF8() == version)
            return true;
    }
    return false;
}

const std::array<const char*, 3>& PreferenceKeys()
{
    // The position links each key to its number in the profile, so reordering the keys would pair
    // saved numbers with the wrong preferences.
    static const std::array<const char*, 3> keys{GameController::kTutorialStateKey, kSecondSettingKey,
                                                 PrizePickScreen::kFirstPickKey};
    return keys;
}
} // namespace Game::ProfileTransfer
