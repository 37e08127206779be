#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// Why an audio operation failed: a file that does not decode, an output that does not open, a
// session setting that was refused. The message is English and meant for the log.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string &message);
};

} // namespace Platform
