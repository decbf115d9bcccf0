#include "scriptapi/FormatString.h"

#include "platform/brisol/Format.h"

#include <vector>

namespace OrvexEngine
{

brisol::Ref<brisol::String> FormatString(brisol::Ref<brisol::String> format,
                                         brisol::Ref<brisol::Array> arguments)
{
    std::vector<brisol::Ref<brisol::Object>> values;
    if (!arguments.IsNull())
    {
        values.reserve(arguments->GetLength());
        for (size_t index = 0; index < arguments->GetLength(); ++index)
            values.push_back(arguments->GetObject(index));
    }
    return brisol::FormatComposite(format.Get(), values.data(), static_cast<int>(values.size()));
}

} // namespace OrvexEngine
