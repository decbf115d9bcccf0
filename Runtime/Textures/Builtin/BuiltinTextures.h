#pragma once

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"

class Cubemap;
class Texture2D;
class Texture3D;

// The textures that exist before any asset: neutral colours, a flat normal
// map, lookup tables, a random-rotation pattern, dither masks and cube maps,
// computed at start-up and bound to the device's built-in texture properties.
// Main thread only.

// Creates every built-in texture once per start of the engine; later calls
// do nothing until CleanupBuiltinTextures.
void InitializeBuiltinTextures();
// Forgets the built-ins when the engine's shutdown has destroyed them with
// every other object, so that a later start makes them again on its own
// device instead of binding ids of textures that are gone.
void CleanupBuiltinTextures();
// Binds the built-ins to the device's twenty built-in texture properties.
void BindBuiltinTextureProperties();

// Each resolves its stored reference, so a texture unloaded meanwhile comes
// back reloaded or as null.
Texture2D* GetBuiltinWhiteTexture();
Texture2D* GetBuiltinBlackTexture();
Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetBuiltinHaloTexture();
Cubemap* GetBuiltinBlackCubeTexture();
TextureID GetBuiltinBlackTextureID();
TextureID GetBuiltinBlackCubeTextureID();

// Per texture dimension (0 to 5): the default texture of unassigned
// properties and its property record. "NONE" and "1D" have none; "any" uses
// the 2D one, while its record holds id 0.
TextureID GetDefaultTextureID(int dimension);
const TextureValue& GetDefaultTexEnv(int dimension);

// Allocate under the label, construct, give an instance id, reset and awake.
Texture2D* CreateTexture2DObject(AwakeFromLoadMode mode, MemLabelId label);
Cubemap* CreateCubemapObject(AwakeFromLoadMode mode, MemLabelId label);
Texture3D* CreateTexture3DObject(AwakeFromLoadMode mode, MemLabelId label);
