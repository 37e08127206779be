#pragma once

#include "Platform/LanguageModel/GeneratedZerezozu.h"
#include "Platform/LanguageModel/GenerationPrompt.h"
#include "Platform/LanguageModel/SuggestionKnowledge.h"

#include <memory>
#include <string>

namespace Platform {

// One generation of our suggestion model. It holds the instructions it was made with (kept
// for the log; the matching below follows them by construction: options the decision lacks,
// none repeated, in the language of the name) and answers one prompt.
//
// How it answers: the name (and the extra text) is cut into words (letters) and single
// characters and pairs of characters (for Chinese and other unspaced scripts), common filler
// words left out. Each template scores by the words it shares with the name in its own name,
// its category's names and its options, and by the user's options it also has. The options
// come from the best templates, in their order, leaving out any the decision has (compared
// without case and outer white space) and any proposed already; the icon is the emoji of a
// keyword of the name, else the best template's icon.
class LocalSuggestionSession {
public:
    LocalSuggestionSession(std::string instructions,
                           std::shared_ptr<const SuggestionKnowledge> knowledge);

    const std::string &instructions() const { return m_instructions; }

    // The answer to the prompt. Throws SuggestionError::Code::nothingToPropose when no
    // template fits or every fitting option is in the decision already.
    GeneratedZerezozu respond(const GenerationPrompt::Components &prompt) const;

    // At most this many options are proposed, and at least `minimumProposals` when there are
    // that many; together with the user's they aim at `practicalTotal`.
    static constexpr std::size_t maximumProposals = 8;
    static constexpr std::size_t minimumProposals = 3;
    static constexpr std::size_t practicalTotal = 8;

private:
    std::string m_instructions;
    std::shared_ptr<const SuggestionKnowledge> m_knowledge;
};

} // namespace Platform
