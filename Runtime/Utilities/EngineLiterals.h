#pragma once

#include <cstdint>

// Literals the engine writes into its files and checks when reading them back.
// Tools that build content include this header too, so that what they write
// and what the player accepts cannot drift apart.

// The engine's version text: three dot-separated numbers, a release letter and
// a number. Archives record it, and serialized files without type trees must
// carry it to be readable.
inline constexpr const char kEngineVersionString[] = "5.3.5d1";

// The build target this player reads files for.
inline constexpr int32_t kEngineBuildTargetPlatform = 9;

// The player settings record carries two bytes without names (after
// `cursorHotspot` and after `resizableWindow`); these are the names the type
// tree gives them so that the stream stays in step.
inline constexpr const char kPlayerSettingsUnnamedByte1[] = "m_UnnamedFlag10";
inline constexpr const char kPlayerSettingsUnnamedByte2[] = "m_UnnamedFlag45";

// The version line printed when graphics start: the version followed by the
// build changeset in parentheses.
inline constexpr const char kEngineVersionWithChangeset[] = "5.3.5d1 (960ebf59018a)";

// Data built by engines up to this version never heard "OnApplicationFocus";
// players of newer data send it on every focus change.
inline constexpr const char kLegacyFocusEngineVersion[] = "3.0.0";

// Stack of the loading thread "OrvexPreload". Under the address and thread
// sanitizers frames carry red zones or shadow bookkeeping and glibc takes the
// static TLS block out of the same mapping, so the thread gets more room there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVEX_SANITIZED_STACK_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVEX_SANITIZED_STACK_FRAMES 1
#endif
#endif
#if defined(ORVEX_SANITIZED_STACK_FRAMES)
inline constexpr uint32_t kLoadingThreadStackSizeScale = 8;
#else
inline constexpr uint32_t kLoadingThreadStackSizeScale = 1;
#endif
inline constexpr uint32_t kLoadingThreadStackSize = 0x20000 * kLoadingThreadStackSizeScale;
// The loading thread's temporary allocator.
inline constexpr uint32_t kLoadingThreadTempAllocatorSize = 0x40000;

// The material properties scripts reach as a material's `color` and
// `mainTexture`; every shipped shader names its main colour and main texture so.
inline constexpr const char kMainColorPropertyName[] = "_Color";
inline constexpr const char kMainTexturePropertyName[] = "_MainTex";
