#pragma once

// The ".pieces" generator: a short description of many similar prefabs,
// expanded into object descriptions before the build. A file names the data
// file its objects go into and their first local id, declares templates
// (description text with "$name" parameters and "~N" ids relative to the
// piece's first id) and then has one line per piece:
//
//   into "resources.assets" ids 80000
//   template straight
//   object GameObject ~0 resource "Track/$name"
//     m_Name: "$name"
//   end
//   straight name=Straight24 mesh="track/Straight24.mesh"
//
// A template line that starts "?NAME " is written only for pieces whose line
// gives NAME=yes, one that starts "?!NAME " only for NAME=no, so one template
// serves models with and without an optional part; the piece keeps the same
// number of ids either way.
//
// "show" rules and a piece line's "shows=KIND env=N" or "variants=..." make
// the piece's first object with a resource path found by the resource paths
// of table variants too (tools/orvex-tables/PieceModelRules.h); those words
// are not template parameters.
//
// Each piece takes as many ids as its template's highest "~N" plus one. A
// parameter the template does not use, a "$name" the line does not give, a
// value with quotes, backslashes or '$' are errors at the piece's line; so is
// any description error in the expansion, with the template line it came from.

#include "tools/orvex-bundle/ContentDescription.h"

#include <string>

void ExpandPieceText(const std::string& text, const std::string& sourceName, ContentDescription& content,
                     BuildMessages& messages);
