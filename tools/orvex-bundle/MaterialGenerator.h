#pragma once

// The ".materials" generator: the game's flat-colour materials from one line
// each. A file names the data file its objects go into, their first local id
// and the shader every material draws with, then has one line a material:
//
//   into "resources.assets" ids 9000 shader &80000
//   list "environment-depot_linux_1_0_assets"
//   fixed FixedNear 0.5 0.5 0.5
//   quality DepotRoad 0.42 0.62 0.3
//
// "fixed" makes one material found by its name, which must be a name of the
// game's fixed material sets; "quality" makes one per quality suffix the
// environment materials are looked up with (NAME_low and so on), the lower
// tiers a shade darker. "list" adds a text asset of that name listing every
// material name of the file, one a line: a content bundle's asset list. The
// names and suffixes come from the game's own header, so the game finds what
// the content makes. Errors name the file and line.

#include "tools/orvex-bundle/ContentDescription.h"

#include <string>

void ExpandMaterialText(const std::string& text, const std::string& sourceName, ContentDescription& content,
                        BuildMessages& messages);
