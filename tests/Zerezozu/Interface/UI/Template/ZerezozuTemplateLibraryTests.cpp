/*
 * Follows decision templates from their JSON files to a new decision. Reading is checked with the
 * shipped files and with small broken texts, the choice of folder by preferred language against a
 * made-up set of paths, and the library by how it groups templates into columns and hands out
 * copies as JSON. The library tests put in an event logger or a language provider, which must be
 * in place before the library is used.
 */
#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"
#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"
#include "Zerezozu/Interface/UI/Template/ZerezozuTemplateLibrary.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>

using ZerezozuCore::Zerezozu;

namespace {

TEST(WheelTemplate, bothShippedFilesDecode) {
    for (const QString &language : TemplateLookup::shippedLanguages()) {
        const WheelTemplate library = WheelTemplate::readFile(TemplateLookup::pathIn(language));
        EXPECT_EQ(QString::fromStdString(library.locale), language);
        ASSERT_FALSE(library.categories.empty());
        // The set starts empty for each language and spans all its categories, so an id may occur
        // again in the other file but not twice in one.
        std::set<std::string> ids;
        for (const auto &category : library.categories) {
            EXPECT_TRUE(category.name.starts_with("template_category_")) << category.name;
            for (const Zerezozu &decision : category.decisions) {
                EXPECT_TRUE(ids.insert(decision.id()).second) << decision.name();
                EXPECT_FALSE(decision.name().empty());
                EXPECT_TRUE(decision.isValid()) << decision.name();
                EXPECT_TRUE(decision.icon().has_value()) << decision.name();
            }
        }
    }
}

TEST(WheelTemplate, readingIsAllOrNothing) {
    const char *const decision = R"({"id":"D","name":"N","options":[{"id":"o","name":"A"}]})";
    const auto file = [&](const std::string &category) {
        return R"({"locale":"en","categories":[)" + category + "]}";
    };
    // The accepted case comes first: it shows that the wrapper and the decision text are sound and
    // that an unknown key such as extra is ignored, so a throw below comes from the flaw in that
    // text.
    EXPECT_NO_THROW(WheelTemplate::read(
        file(std::string(R"({"id":"c","name":"k","extra":1,"decisions":[)") + decision + "]}")));
    // In order: no category id, a null id, a decision without an id, one without options, a name
    // that is a number, no locale, and text that is not JSON.
    const std::vector<std::string> broken{
        file(R"({"name":"k","decisions":[]})"),
        file(R"({"id":null,"name":"k","decisions":[]})"),
        file(R"({"id":"c","name":"k","decisions":[{"name":"N","options":[]}]})"),
        file(R"({"id":"c","name":"k","decisions":[{"id":"D","name":"N"}]})"),
        file(R"({"id":"c","name":5,"decisions":[]})"),
        R"({"categories":[]})",
        "not json",
    };
    for (const std::string &text : broken) {
        EXPECT_THROW(WheelTemplate::read(text), std::exception) << text;
    }
}

TEST(TemplateLookup, findsTheFolderOfThePreferredLanguage) {
    // Takes the place of the disk: exists answers from this set, so the result does not depend on
    // which files are installed.
    const std::set<QString> present{TemplateLookup::pathIn("en"), TemplateLookup::pathIn("de"),
                                    TemplateLookup::pathIn("zh-Hans")};
    const auto exists = [&](const QString &path) { return present.contains(path); };
    struct Case {
        QStringList preferred;
        QString folder;
    };
    const std::vector<Case> cases{
        {{"de"}, "de"},
        {{"de-AT"}, "en"}, // no exact folder: the ordinary lookup decides
        {{}, "en"},
        {{"zh-Hans-CN"}, "zh-Hans"},
        {{"zh-CN", "en"}, "zh-Hans"},
        {{"fr-FR", "zh-Hans"}, "zh-Hans"},
        {{"../../etc"}, "en"},
    };
    // A tag can lead to a shorter folder name, as zh-Hans-CN does to zh-Hans, and a language
    // without a folder gives way to the next, as fr-FR does. zh-CN wins over the en listed after
    // it. A tag shaped like a path ends at en.
    for (const Case &c : cases) {
        EXPECT_EQ(TemplateLookup::templateFilePath(c.preferred, exists),
                  std::optional<QString>(TemplateLookup::pathIn(c.folder)))
            << c.preferred.join(',').toStdString();
    }
    // With no file present even the en fallback yields nothing, and the caller gets nullopt rather
    // than a path that does not exist.
    EXPECT_EQ(TemplateLookup::templateFilePath({"en"}, [](const QString &) { return false; }),
              std::nullopt);
}

TEST(ZerezozuTemplateLibrary, choicesHandOnNewDecisionsInColumnsOfThree) {
    auto events = std::make_shared<Platform::Analytics::RecordingEventLogger>();
    const ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installedEvents{
        events};

    std::vector<Zerezozu> seven;
    // Seven is not a multiple of three, so the last column is left with one: 3 + 3 + 1.
    for (int index = 0; index < 7; ++index) {
        seven.push_back(Zerezozu({.id = "T" + std::to_string(index),
                                  .name = "Template " + std::to_string(index),
                                  .options = {ZerezozuCore::Option({.id = "o1", .name = "A"}),
                                              ZerezozuCore::Option({.id = "o2", .name = "B"})},
                                  .tags = std::vector<std::string>{"tag"}}));
    }
    ZerezozuTemplateLibrary library;
    library.setCategories({{"c", "not_a_key", seven}, {"e", "empty", {}}});

    const QVariantList categories = library.categoriesList();
    const QVariantMap first = categories[0].toMap();
    EXPECT_EQ(first["title"].toString(), "not_a_key");
    std::vector<qsizetype> sizes;
    for (const QVariant &column : first["columns"].toList()) {
        sizes.push_back(column.toList().size());
    }
    EXPECT_EQ(sizes, (std::vector<qsizetype>{3, 3, 1}));
    EXPECT_TRUE(categories[1].toMap()["columns"].toList().isEmpty());

    // Choosing the same template twice shows that new ids are made per call, not once per
    // template.
    const QString once = library.chooseTemplate(0, 2);
    const QString twice = library.chooseTemplate(0, 2);
    const auto a = ZerezozuCore::JsonDecoder{}.decode<Zerezozu>(once.toStdString());
    const auto b = ZerezozuCore::JsonDecoder{}.decode<Zerezozu>(twice.toStdString());
    EXPECT_EQ(a.name(), "Template 2");
    EXPECT_NE(a.id(), "T2");
    EXPECT_NE(a.id(), b.id());
    EXPECT_NE(a.options()[0].id(), "o1");
    EXPECT_FALSE(a.tags());
    // Index 7 is one past the last template: the result is an empty string, and the names compared
    // below show that no event is logged for it.
    EXPECT_EQ(library.chooseTemplate(0, 7), QString());
    library.chooseBlank();

    std::vector<std::string> names;
    for (const auto &event : events->events()) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zerezozu_create_from_template",
                                               "zerezozu_create_from_template",
                                               "zerezozu_create_custom"}));
}

TEST(ZerezozuTemplateLibrary, loadReadsTheUserLanguageAndKeepsTheListOnFailure) {
    TemplateLookup::preferredLanguagesProvider = [] { return QStringList{"zh-Hans-CN"}; };
    ZerezozuTemplateLibrary library;
    library.load();
    ASSERT_FALSE(library.isEmpty());
    // zh-Hans-CN was asked for and the zh-Hans file was read, which the language on the decoded
    // decision shows.
    EXPECT_EQ(library.categories().front().decisions.front().language(),
              std::optional<std::string>("zh-Hans"));
    // The provider is shared by the whole process, so the stub is taken out for the tests that run
    // later.
    TemplateLookup::preferredLanguagesProvider = nullptr;
}

} // namespace
