/*
 * Hands the message to std::runtime_error, which keeps its own copy.
 */
#include "Platform/Audio/AudioError.h"

namespace Platform {

AudioError::AudioError(const std::string &message)
    : std::runtime_error(message) {}

} // namespace Platform
