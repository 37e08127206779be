#pragma once

#include "ZerezozuCore/Logger.h"

#include <functional>
#include <string>
#include <string_view>

namespace ZerezozuCore {

// The logger the core module uses unless a program sets its own: writes "[tag] message" to the
// system log (ident "com.larkfen.zerezozu", category "ZerezozuCore") and to stderr. Debug lines
// are dropped; info lines are of the info type, warnings and errors of the error type.
class DefaultLogger final : public ZerezozuLoggerProtocol {
public:
    enum class Level { info, error };
    using Sink = std::function<void(Level level, std::string_view line)>;

    // `sink` receives every written line instead of the system log and stderr (for tests).
    explicit DefaultLogger(Sink sink = {});

    void debug(std::string_view message, std::string_view file) override;
    void info(std::string_view message, std::string_view file) override;
    void warn(std::string_view message, std::string_view file) override;
    void error(std::string_view message, std::string_view file) override;

    // The short name of a source file that a line is tagged with: the last non-empty piece of the
    // path between "/", then the first non-empty piece of that between "."; empty when none.
    static std::string fileTag(std::string_view file);

private:
    void write(Level level, std::string_view message, std::string_view file) const;

    Sink m_sink;
};

} // namespace ZerezozuCore
