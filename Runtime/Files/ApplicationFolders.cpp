/*
 * Builds folder paths by appending fixed names to the application folder, and checks or creates
 * the documents folder before giving out its path.
 */
#include "Runtime/Files/ApplicationFolders.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/FolderUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"

std::string GetDataFolderPath()
{
    return AppendPathName(GetApplicationFolder(), "Data");
}

std::string GetStreamingAssetsPath()
{
    return AppendPathName(GetDataFolderPath(), "Raw");
}

EngineString GetPersistentDataPath()
{
    const char* documents = GetDocumentsPath();
    if (documents == nullptr || documents[0] == '\0')
        return EngineString();
    // Creation is tried only when the folder is missing, so an existing one costs just the check.
    if (IsDirectoryCreated(documents) || CreateDirectoryRecursive(documents))
        return EngineString(documents);
    return EngineString();
}

const char* GetSharedFolderName()
{
    return "Shared";
}
