#pragma once

#include <cstdint>

class AsyncOperation;

// The files of the build's first scene (build index 0), beside the global
// managers in the data folder.
inline constexpr const char kFirstLevelFileName[] = "level0";
inline constexpr const char kFirstSharedAssetsFileName[] = "sharedassets0.assets";

// The native side of a script's scene load: resolves the request (null, with
// the error logged for an unknown name, when it fails), queues the load and
// returns the operation with the creator's reference, which the script object
// takes over. A scene asked by name keeps the name as asked.
AsyncOperation* LoadSceneAsyncNameIndexInternal(const char* name, int32_t buildIndex, bool additive,
                                                bool mustCompleteSynchronously);
