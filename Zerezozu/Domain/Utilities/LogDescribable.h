#pragma once

#include <string>

namespace Log {

// An error that words its own description for the log's error lines (Log::describe), where its
// what() is meant for something else: a backend error's what() is the text the user reads, its
// log description names its code and the server's message. An exception type derives from it
// beside std::exception.
class Describable {
public:
    virtual ~Describable() = default;
    virtual std::string logDescription() const = 0;
};

} // namespace Log
