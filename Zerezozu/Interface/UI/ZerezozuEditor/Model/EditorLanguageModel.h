#pragma once

#include "Platform/LanguageModel/LanguageModelManager.h"
#include "Platform/LanguageModel/SuggestionKnowledge.h"

#include <QString>
#include <QStringList>
#include <memory>

// The editor's language model: the shared manager, with our suggestion model fed from the
// app's own resources (the template library of every shipped language and the emoji keywords).
namespace EditorLanguageModel {

// The shared manager, after handing the suggestion model its knowledge source (once).
Platform::LanguageModelManager &shared();

// Everything the suggestion model knows, read from the app's resources once and kept. A
// template file that does not read is logged and left out.
std::shared_ptr<const Platform::SuggestionKnowledge> knowledge();

// The same from given template files and keyword files (for tests).
Platform::SuggestionKnowledge loadKnowledge(const QStringList &templateFiles,
                                            const QStringList &keywordFiles);

} // namespace EditorLanguageModel
