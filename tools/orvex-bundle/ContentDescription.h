#pragma once

// The content folder as the builder reads it: one description file per data
// file, each a list of objects with the values of their fields.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Where a description came from, for messages ("file:line: text").
struct SourcePlace
{
    std::string file;
    int line = 0;
};

struct ContentMember;

// A value as written in a description; its meaning comes from the field it
// is given to.
struct ContentValue
{
    enum class Kind
    {
        kNumber,    // text holds the digits as written
        kString,    // text holds the decoded characters
        kBool,      // text is "true" or "false"
        kClassID,   // text holds the class name
        kReference, // text holds the file ("" for the same file), localID the object
        kNull,      // a reference to nothing
        kList,      // elements
        kRecord,    // members
    };

    Kind kind = Kind::kNull;
    std::string text;
    int64_t localID = 0;
    std::vector<ContentValue> elements;
    std::vector<ContentMember> members;
};

// One "name: value" of a record.
struct ContentMember
{
    std::string name;
    ContentValue value;
};

// "path: value": a field by its serialized name, or a field inside it by a
// '.'-separated path; names with other characters are quoted
// ("near clip plane").
struct FieldSetting
{
    std::vector<std::string> path;
    ContentValue value;
    SourcePlace place;
};

// The path as written, for messages.
std::string PathText(const std::vector<std::string>& path);

struct ObjectDescription
{
    std::string className;
    int64_t localID = 0;
    std::string importPath;   // outside data to import, relative to the content folder; empty for none
    std::string resourcePath; // the path Resources.Load finds it by; empty for none
    // Further paths of the same object (generated content: many names, one model).
    std::vector<std::string> resourceAliases;
    std::vector<FieldSetting> fields;
    SourcePlace place;
};

struct FileDescription
{
    std::string name;      // the data file it describes ("level0", "globalgamemanagers.assets")
    std::string scenePath; // level files: the scene's path in the build settings
    std::vector<ObjectDescription> objects;
    SourcePlace place; // the description file, line 1
};

struct ContentDescription
{
    std::string folder;
    std::vector<FileDescription> files;
};

// "file:line: text" messages, in the order found.
struct BuildMessages
{
    std::vector<std::string> errors;

    void Error(const SourcePlace& place, const std::string& text)
    {
        errors.push_back(place.file + ":" + std::to_string(place.line) + ": " + text);
    }
    bool Failed() const { return !errors.empty(); }
};

// The suffix of description files: "level0.objects" describes "level0".
constexpr const char* kDescriptionSuffix = ".objects";

// Parses one description file's text; `place.file` names it in messages.
void ParseDescriptionText(const std::string& text, const std::string& sourceName, FileDescription& file,
                          BuildMessages& messages);
// Reads every description file directly in the folder, in name order, then
// adds what the content generators make of their files (Importers.h).
ContentDescription ReadContentFolder(const std::string& folder, BuildMessages& messages);
