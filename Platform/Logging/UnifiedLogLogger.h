#pragma once

#include "Platform/Logging/AbstractLogger.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Platform::Logging {

// The system's log: every line goes to syslog (ident "com.larkfen.zerezozu", info lines at the
// info priority, warnings at warning, errors at error) and to standard error, text unchanged.
class UnifiedLogLogger final : public AbstractLogger {
public:
    using LineSink = std::function<void(LogFlag flag, std::string_view line)>;

    static constexpr std::string_view subsystem = "com.larkfen.zerezozu";

    // The one instance of the process, made on first use.
    static std::shared_ptr<UnifiedLogLogger> shared();

    // `sink` receives each line instead of syslog and standard error (for tests).
    explicit UnifiedLogLogger(LineSink sink = {});
    ~UnifiedLogLogger() override;

    void logMessage(const LogMessage &message) override;
    void flush() override;

private:
    struct Sinks;

    LineSink m_sink;
    std::unique_ptr<Sinks> m_sinks;
};

} // namespace Platform::Logging
