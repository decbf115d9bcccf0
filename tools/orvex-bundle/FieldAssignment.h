#pragma once

// Gives described values to an object's taken-apart data, by field name and
// by the stored type of each field.

#include "ContentDescription.h"
#include "FieldData.h"

#include <cstdint>
#include <functional>
#include <string>

// Turns a described reference into the stored (file id, path id) of the
// object it names: outside a serialized file the instance id and 0, inside
// one the external's index and the local id. False with `error` set when it
// names nothing the content describes.
using ReferenceResolver =
    std::function<bool(const ContentValue& reference, int32_t& fileID, int64_t& pathID, std::string& error)>;

enum class AssignResult
{
    kAssigned,
    kFieldNotFound, // the path names no field (yet: a script's fields appear once its script is set)
    kFailed,        // `error` says why
};

AssignResult AssignField(FieldData& root, const std::vector<std::string>& path, const ContentValue& value,
                         const ReferenceResolver& resolve, std::string& error);
