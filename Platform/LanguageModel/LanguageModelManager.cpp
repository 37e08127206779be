/*
 * Passes each generation to the held model, or reports an error through the completion when there
 * is none. Both outcomes reach the caller by the same callback, so callers need no separate path
 * for a system without a model.
 */
#include "Platform/LanguageModel/LanguageModelManager.h"

#include "Platform/LanguageModel/LanguageModelError.h"
#include "Platform/LanguageModel/LocalSuggestionModel.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "ZerezozuCore/Scheduler.h"

namespace Platform {

LanguageModelManager::LanguageModelManager(std::shared_ptr<LanguageModel> model)
    : m_model(std::move(model)) {}

LanguageModelManager &LanguageModelManager::shared() {
    // The version is checked once, when the static is first initialised; later changes come only
    // through setModel().
    static LanguageModelManager manager(PlatformInfo::isAtLeast(26)
                                            ? std::make_shared<LocalSuggestionModel>()
                                            : std::shared_ptr<LanguageModel>());
    return manager;
}

bool LanguageModelManager::isAvailable() const {
    return m_model && m_model->isAvailable();
}

void LanguageModelManager::generate(const ZerezozuCore::Zerezozu &from,
                                    std::optional<std::string> extraText,
                                    CancellationToken cancellation,
                                    GenerationCompletion completion) {
    // Tests only that a model exists, not that it is available: a LocalSuggestionModel without
    // knowledge still gets the call and answers with its own dataUnavailable error.
    if (m_model) {
        m_model->generate(from, std::move(extraText), std::move(cancellation),
                          std::move(completion));
        return;
    }
    // Completions never run before generate() returns, not even this one.
    ZerezozuCore::mainScheduler().schedule(
        ZerezozuCore::Scheduler::Duration::zero(), [completion = std::move(completion)] {
            completion(std::make_exception_ptr(
                LanaguageModelError(LanaguageModelError::Code::notAvailable)));
        });
}

} // namespace Platform
