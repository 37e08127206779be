#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"

std::string_view rawValue(SoundType sound) {
    switch (sound) {
    case SoundType::tick:
        return "Tick";
    case SoundType::pop:
        return "Pop";
    case SoundType::win:
        return "Win";
    case SoundType::ring:
        return "Ring";
    }
    return {};
}

std::optional<SoundType> soundTypeFromRawValue(std::string_view text) {
    for (const SoundType sound : allSoundTypes) {
        if (rawValue(sound) == text) {
            return sound;
        }
    }
    return std::nullopt;
}
