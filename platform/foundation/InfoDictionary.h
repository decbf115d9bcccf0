#pragma once
// Stands in for the main bundle's information dictionary (Info.plist,
// NSBundle infoDictionary): facts the build states about the application.
//
// It is read from "<bundle>/Info.txt", "key = value" lines (KeyValueText.h);
// a value in square brackets is an array of comma-separated texts
// ("UISupportedInterfaceOrientations = [UIInterfaceOrientationPortrait,
// UIInterfaceOrientationLandscapeLeft]"), anything else is a text. A missing
// file is an empty dictionary; lines that cannot be read are reported once
// per bundle on standard error and left out.

#include "platform/foundation/Value.h"

#include <string>
#include <vector>

namespace foundation
{
// The dictionary of the current main bundle (Bundle.h), read once per bundle
// path. Safe from any thread.
Dictionary GetMainBundleInfo();

// Parses the Info text; each rejected line is described in `problems`.
Dictionary ParseInfoText(const std::string& text, std::vector<std::string>* problems);

// A text entry, or `fallback` when the key is missing or no text.
std::string GetInfoString(const Dictionary& info, const std::string& key, const std::string& fallback);
// An array of texts; empty when missing.
std::vector<std::string> GetInfoStringArray(const Dictionary& info, const std::string& key);
// "YES"/"true"/"1" and "NO"/"false"/"0" (case-insensitive), else `fallback`.
bool GetInfoBool(const Dictionary& info, const std::string& key, bool fallback);
// A whole number, else `fallback`.
int GetInfoInt(const Dictionary& info, const std::string& key, int fallback);
} // namespace foundation
