/*
 * Answers generations from local suggestion knowledge. generate() takes the locale, the knowledge
 * and the prompt at once, then schedules a task in which the session works out the answer and
 * makeResult() turns it into a decision. Errors travel to the completion as exception pointers.
 */
#include "Platform/LanguageModel/LocalSuggestionModel.h"

#include "Platform/LanguageModel/GenerationPrompt.h"
#include "Platform/LanguageModel/LanguageModelError.h"
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Scheduler.h"

namespace Platform {

namespace {

LocalSuggestionModel::KnowledgeSource &defaultSource() {
    static LocalSuggestionModel::KnowledgeSource source;
    return source;
}

} // namespace

LocalSuggestionModel::LocalSuggestionModel(KnowledgeSource source)
    : m_source(std::move(source)) {}

void LocalSuggestionModel::setDefaultKnowledgeSource(KnowledgeSource source) {
    // Also reaches models that already exist, as knowledge() looks the default up at each call; a
    // model with its own source is unaffected.
    defaultSource() = std::move(source);
}

std::shared_ptr<const SuggestionKnowledge> LocalSuggestionModel::knowledge() const {
    // The model's own source wins even when it returns nullptr; the default is asked only when no
    // own source was given.
    const KnowledgeSource &source = m_source ? m_source : defaultSource();
    return source ? source() : nullptr;
}

bool LocalSuggestionModel::isAvailable() const {
    const std::shared_ptr<const SuggestionKnowledge> known = knowledge();
    // The same condition respond() checks before it starts, so knowledge that is present but empty
    // counts as unavailable.
    return known && !known->empty();
}

void LocalSuggestionModel::generate(const ZerezozuCore::Zerezozu &from,
                                    std::optional<std::string> extraText,
                                    CancellationToken cancellation,
                                    GenerationCompletion completion) {
    const ZerezozuCore::Locale locale = ZerezozuCore::Locale::current();
    // The knowledge is fetched now and held by the session, so a source replaced before the task
    // runs does not affect this generation. A null result is passed on as it is; respond() reports
    // it later.
    m_session = std::make_shared<LocalSuggestionSession>(
        GenerationPrompt::instructions(locale.identifier()), knowledge());
    const GenerationPrompt::Components prompt = GenerationPrompt::prompt(from, extraText);

    // The answer is worked out on the next turn of the main loop, so that the caller sees the
    // generation start before it ends, as with any model.
    ZerezozuCore::mainScheduler().schedule(
        ZerezozuCore::Scheduler::Duration::zero(),
        [session = m_session, prompt, from, cancellation, completion = std::move(completion)] {
            // The task works on its own copies of the decision and prompt, since the caller's
            // references may be gone by then. It also shares ownership of the session, so a second
            // generate() that replaces m_session does not pull it away, and it does not use the
            // model itself.
            if (cancellation.isCancelled()) {
                // Nobody waits for it any more; the answer would be dropped.
                completion(
                    std::make_exception_ptr(SuggestionError(SuggestionError::Code::cancelled)));
                return;
            }
            try {
                completion(makeResult(from, session->respond(prompt)));
            } catch (...) {
                completion(std::current_exception());
            }
        });
}

// The user's own options are not carried over: a decision with "Pizza" and an answer of "Sushi"
// give a result holding just "Sushi".
ZerezozuCore::Zerezozu LocalSuggestionModel::makeResult(const ZerezozuCore::Zerezozu &from,
                                                        const GeneratedZerezozu &answer) {
    std::vector<ZerezozuCore::Option> options;
    options.reserve(answer.options.size());
    for (const std::string &name : answer.options) {
        options.emplace_back(ZerezozuCore::Option::Init{.name = name});
    }
    return ZerezozuCore::Zerezozu(
        {.icon = answer.icon, .name = from.name(), .options = std::move(options)});
}

} // namespace Platform
