#pragma once

// Small helpers of the record tests: a dictionary from JSON text, the class
// of what an action raised, a table text in a valid digest envelope.

#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "platform/brisol/Exception.h"

#include <functional>
#include <string>

inline brisol::Ref<Game::JsonObject> RecordOf(const std::string& json)
{
    return Game::AsJsonObject(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(json.c_str()).Get()));
}

inline std::string JsonOf(const brisol::Ref<Game::JsonObject>& record)
{
    return brisol::StringToUTF8(Game::JsonText::Serialize(brisol::Ref<brisol::Object>(record.Get())).Get());
}

inline brisol::Ref<brisol::String> WrappedTable(const std::string& dataJson)
{
    return Game::JsonText::Serialize(brisol::Ref<brisol::Object>(
        Game::SaveDigest::Wrap(Game::JsonText::Deserialize(brisol::NewStringFromUTF8(dataJson.c_str()).Get()))
            .Get()));
}

inline const brisol::Class* ClassRaisedBy(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetClass();
    }
    return nullptr;
}
