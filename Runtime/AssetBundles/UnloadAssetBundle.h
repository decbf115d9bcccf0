#pragma once

class AssetBundle;

// Takes a loaded bundle out of the engine (main thread): unregisters it,
// destroys the objects loaded from its files (all) or leaves them alive
// without a file, destroys the bundle object, unloads its files, unmounts its
// archive and gives back or deletes its data folder. Loads still running
// against the bundle are completed first, since they hold it by pointer.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
