#pragma once

#include "Platform/LanguageModel/LanguageModel.h"

#include <memory>

namespace Platform {

// The one front the editor talks to. It hands each generation to the model of this system, and
// fails with LanaguageModelError::Code::notAvailable when the system has none (systems before
// 26). Main thread.
class LanguageModelManager final : public LanguageModel {
public:
    explicit LanguageModelManager(std::shared_ptr<LanguageModel> model);

    // The process-wide manager, made on first use: our suggestion model from 26 on, none before.
    static LanguageModelManager &shared();

    const std::shared_ptr<LanguageModel> &model() const { return m_model; }
    // For tests and the app's set-up: replaces the model (nullptr: none).
    void setModel(std::shared_ptr<LanguageModel> model) { m_model = std::move(model); }

    bool isAvailable() const override;
    void generate(const ZerezozuCore::Zerezozu &from, std::optional<std::string> extraText,
                  CancellationToken cancellation, GenerationCompletion completion) override;

private:
    std::shared_ptr<LanguageModel> m_model;
};

} // namespace Platform
