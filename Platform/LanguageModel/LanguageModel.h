#pragma once

#include "ZerezozuCore/Zerezozu.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

// Shared between whoever started a generation and the model doing it: the starter asks to stop,
// the model looks and stops early where it can. Copies share one flag.
class CancellationToken {
public:
    CancellationToken()
        : m_cancelled(std::make_shared<std::atomic<bool>>(false)) {}

    void cancel() const { m_cancelled->store(true); }
    bool isCancelled() const { return m_cancelled->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

// What one generation ends with: the proposal (a new decision holding the icon, the name it was
// asked about and the proposed options) or the error, passed on unchanged as thrown.
using GenerationResult = std::variant<ZerezozuCore::Zerezozu, std::exception_ptr>;
using GenerationCompletion = std::function<void(GenerationResult)>;

// Something that proposes an icon and further options for a decision. Main thread.
class LanguageModel {
public:
    virtual ~LanguageModel() = default;

    // Whether a generation can be started now.
    virtual bool isAvailable() const = 0;

    // Starts proposing for `from`, with an optional extra text for the prompt. `completion` is
    // called exactly once, on the main thread and never before generate() returns; after
    // `cancellation` was cancelled it may still be called, with whatever the work ended with.
    virtual void generate(const ZerezozuCore::Zerezozu &from, std::optional<std::string> extraText,
                          CancellationToken cancellation, GenerationCompletion completion) = 0;
};

} // namespace Platform
