#pragma once

#include <array>
#include <optional>
#include <string_view>

// The app's four sound effects. The raw value of a sound is also the base name of its file.
enum class SoundType { tick, pop, win, ring };

inline constexpr std::array<SoundType, 4> allSoundTypes{SoundType::tick, SoundType::pop,
                                                        SoundType::win, SoundType::ring};

// "Tick", "Pop", "Win" or "Ring".
std::string_view rawValue(SoundType sound);

// The sound whose raw value is exactly `rawValue` (case-sensitive), or nothing.
std::optional<SoundType> soundTypeFromRawValue(std::string_view rawValue);

// The extension of the sound files among the app's resources: 16-bit PCM WAVE.
inline constexpr std::string_view soundFileExtension = "wav";
