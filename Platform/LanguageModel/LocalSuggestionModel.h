#pragma once

#include "Platform/LanguageModel/GeneratedZerezozu.h"
#include "Platform/LanguageModel/LanguageModel.h"
#include "Platform/LanguageModel/LocalSuggestionSession.h"
#include "Platform/LanguageModel/SuggestionKnowledge.h"

#include <functional>
#include <memory>

namespace Platform {

// Our on-device model: no weights, no network, only the template library and emoji keywords
// that the app hands it (see LocalSuggestionSession for how it proposes). Available exactly
// while that knowledge is there. Every generation makes a new session and replaces the held
// one; nothing carries over between generations. Main thread.
class LocalSuggestionModel final : public LanguageModel {
public:
    // Gives the knowledge, or nullptr while there is none. Called at each availability check
    // and generation; it should cache.
    using KnowledgeSource = std::function<std::shared_ptr<const SuggestionKnowledge>()>;

    // Without a source of its own the model asks the process-wide one (set by the app).
    explicit LocalSuggestionModel(KnowledgeSource source = {});

    static void setDefaultKnowledgeSource(KnowledgeSource source);

    bool isAvailable() const override;
    void generate(const ZerezozuCore::Zerezozu &from, std::optional<std::string> extraText,
                  CancellationToken cancellation, GenerationCompletion completion) override;

    // The session of the most recent generation, or nullptr before the first.
    const std::shared_ptr<LocalSuggestionSession> &session() const { return m_session; }

    // The proposal as a new decision: a new id, the answer's icon, `from`'s name and one new
    // option per answered name, in order and unchanged; nothing else set.
    static ZerezozuCore::Zerezozu makeResult(const ZerezozuCore::Zerezozu &from,
                                             const GeneratedZerezozu &answer);

private:
    std::shared_ptr<const SuggestionKnowledge> knowledge() const;

    KnowledgeSource m_source;
    std::shared_ptr<LocalSuggestionSession> m_session;
};

} // namespace Platform
