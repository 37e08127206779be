/*
 * Gathers what the local suggestion model knows, from wheel templates and emoji keyword files, and
 * plugs it into the shared language model manager. shared() registers knowledge() as the source;
 * knowledge() lists the files, has loadKnowledge() read them, and keeps the result for the rest of
 * the run. A file that fails is logged and skipped, so suggestions work with whatever did load.
 */
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EditorLanguageModel.h"

#include "Platform/LanguageModel/LocalSuggestionModel.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"
#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/Model/EmojiCatalog.h"

#include <QFile>

namespace EditorLanguageModel {

namespace {

// A category's names for matching: the words of its key ("template_category_food" gives
// "food") and its title in the current language.
std::vector<std::string> categoryNames(const std::string &key) {
    std::vector<std::string> names;
    QString words = QString::fromStdString(key);
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    names.push_back(words.toStdString());
    const QString title = qtTrId(key.c_str());
    // qtTrId() returns the id itself when it has no translation; the check keeps that raw key out
    // of the names.
    if (title.toStdString() != key) {
        names.push_back(title.toStdString());
    }
    return names;
}

} // namespace

Platform::SuggestionKnowledge loadKnowledge(const QStringList &templateFiles,
                                            const QStringList &keywordFiles) {
    Platform::SuggestionKnowledge knowledge;
    for (const QString &path : templateFiles) {
        // The try block is inside the loop, so a template file that can't be read costs only its
        // own templates. The file is read in full before anything is added.
        try {
            const WheelTemplate library = WheelTemplate::readFile(path);
            for (const WheelTemplate::Category &category : library.categories) {
                const std::vector<std::string> names = categoryNames(category.name);
                for (const ZerezozuCore::Zerezozu &decision : category.decisions) {
                    // Every decision carries its category's names, so it can be matched by
                    // category as well as by its own content.
                    knowledge.templates.push_back({decision, names});
                }
            }
        } catch (const std::exception &error) {
            Log::error("Failed to load templates", &error);
        }
    }
    for (const QString &path : keywordFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Log::error(QStringLiteral("Failed to read emoji keywords: ") + path);
            continue;
        }
        // Must stay alive during addLines(), which gets a view of these bytes and not a copy.
        const QByteArray bytes = file.readAll();
        // Later files add only keywords the earlier ones lack.
        knowledge.emojiKeywords.addLines(
            std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    return knowledge;
}

std::shared_ptr<const Platform::SuggestionKnowledge> knowledge() {
    // Loaded on the first call; C++ makes simultaneous first callers wait for that one load.
    // Category titles are looked up during it, so they stay in the language that was active then,
    // even if the language changes later.
    static const std::shared_ptr<const Platform::SuggestionKnowledge> loaded = [] {
        QStringList templateFiles;
        for (const QString &language : TemplateLookup::shippedLanguages()) {
            // Templates of all shipped languages are loaded, not just those of the current one.
            templateFiles.append(TemplateLookup::pathIn(language));
        }
        return std::make_shared<const Platform::SuggestionKnowledge>(
            loadKnowledge(templateFiles, EmojiCatalog::keywordFiles()));
    }();
    return loaded;
}

Platform::LanguageModelManager &shared() {
    // The static makes the registration happen once, before the manager is first returned from
    // here. Code that takes the manager straight from Platform skips this step. The function
    // itself is passed, not its result, so this line does not read the files.
    static const bool installed = [] {
        Platform::LocalSuggestionModel::setDefaultKnowledgeSource(&knowledge);
        return true;
    }();
    (void)installed;
    return Platform::LanguageModelManager::shared();
}

} // namespace EditorLanguageModel
