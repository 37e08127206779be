/*
 * Loads the template categories for the user's language, presents them as nested maps and turns a
 * chosen one into a new decision. load() fills m_categories, and until it succeeds the list is
 * empty unless setCategories() is called directly. The indices given to chooseTemplate() are
 * positions in the lists that categoriesList() builds. The chosen decision leaves as JSON text;
 * nothing is stored here.
 */
#include "Zerezozu/Interface/UI/Template/ZerezozuTemplateLibrary.h"

#include "Platform/Analytics/Analytics.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Template/TemplateLookup.h"

#include <QFile>
#include <QVariantMap>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

ZerezozuTemplateLibrary::ZerezozuTemplateLibrary(QObject *parent)
    : QObject(parent) {}

void ZerezozuTemplateLibrary::load() {
    const std::optional<QString> path = TemplateLookup::templateFilePath(
        TemplateLookup::preferredLanguages(),
        [](const QString &candidate) { return QFile::exists(candidate); });
    if (!path) {
        Log::error("wheel_center.json not found in any bundle");
        return;
    }
    try {
        // The file is fully decoded before setCategories() runs, so a failure keeps the earlier
        // categories and emits no signal.
        setCategories(WheelTemplate::readFile(*path).categories);
    } catch (const std::exception &error) {
        Log::error("Failed to load templates", &error);
    }
}

void ZerezozuTemplateLibrary::setCategories(std::vector<WheelTemplate::Category> categories) {
    m_categories = std::move(categories);
    emit categoriesChanged();
}

std::optional<Zerezozu> ZerezozuTemplateLibrary::decisionToCreate(int categoryIndex,
                                                                  int templateIndex) const {
    // Indices are checked rather than trusted to match the current categories; a negative or too
    // large one gives none. The sign is tested before the cast, which would turn -1 into a huge
    // number.
    if (categoryIndex < 0 || std::size_t(categoryIndex) >= m_categories.size()) {
        return std::nullopt;
    }
    const std::vector<Zerezozu> &decisions = m_categories[std::size_t(categoryIndex)].decisions;
    if (templateIndex < 0 || std::size_t(templateIndex) >= decisions.size()) {
        return std::nullopt;
    }
    return makeNewDecision(decisions[std::size_t(templateIndex)]);
}

QString ZerezozuTemplateLibrary::chooseTemplate(int categoryIndex, int templateIndex) {
    const std::optional<Zerezozu> decision = decisionToCreate(categoryIndex, templateIndex);
    // A bad index returns "" before the event is logged, so only templates that led to a decision
    // are counted.
    if (!decision) {
        return {};
    }
    Platform::Analytics::logEvent("zerezozu_create_from_template");
    return QString::fromStdString(ZerezozuCore::JsonEncoder{}.encode(*decision));
}

void ZerezozuTemplateLibrary::chooseBlank() {
    Platform::Analytics::logEvent("zerezozu_create_custom");
}

Zerezozu ZerezozuTemplateLibrary::makeNewDecision(const Zerezozu &templateDecision) {
    Zerezozu decision = templateDecision.copy();
    std::vector<Option> options;
    options.reserve(decision.options().size());
    for (const Option &option : decision.options()) {
        // Each option is built anew from these four values; everything else is left to the
        // defaults of Option::Init instead of being taken from the template's option.
        options.emplace_back(Option::Init{.name = option.name(),
                                          .enabled = option.enabledAsSet(),
                                          .weight = option.weightAsSet(),
                                          .color = option.color()});
    }
    // Replaced only after the loop, which still reads the decision's old options.
    decision.setOptions(std::move(options));
    return decision;
}

// Gives every category its templates twice: as one flat list and in columns of up to three. Seven
// templates make columns of 3, 3 and 1. No category or template is skipped, so list positions
// match those in m_categories.
QVariantList ZerezozuTemplateLibrary::categoriesList() const {
    QVariantList list;
    for (const WheelTemplate::Category &category : m_categories) {
        QVariantList templates;
        QVariantList columns;
        QVariantList column;
        for (const Zerezozu &decision : category.decisions) {
            QVariantMap entry;
            // A missing icon and an empty one are treated alike: both show the default.
            entry[QStringLiteral("icon")] = QString::fromStdString(
                decision.icon() && !decision.icon()->empty() ? *decision.icon()
                                                             : std::string(Zerezozu::defaultIcon));
            entry[QStringLiteral("name")] = QString::fromStdString(decision.name());
            entry[QStringLiteral("optionCount")] = int(decision.options().size());
            entry[QStringLiteral("optionCountText")] =
                Strings::zerezozuOptionCount(qint64(decision.options().size()));
            // Read before the append below, so the size is this entry's own position: 0 for the
            // first. The columns carry the same number, which lets a cell name its template
            // without knowing its column.
            entry[QStringLiteral("templateIndex")] = int(templates.size());
            templates.append(entry);
            column.append(entry);
            if (column.size() == 3) {
                // The QVariant wrapper keeps the column as one nested element; appending the bare
                // list would splice its entries into `columns` one by one.
                columns.append(QVariant(column));
                column.clear();
            }
        }
        // The last column holds one or two entries when the count is not a multiple of three; a
        // full one was already added in the loop.
        if (!column.isEmpty()) {
            columns.append(QVariant(column));
        }
        QVariantMap item;
        item[QStringLiteral("id")] = QString::fromStdString(category.id);
        const QByteArray key = QByteArray::fromStdString(category.name);
        // A name that is not a key of the string table shows as it is.
        item[QStringLiteral("title")] = qtTrId(key.constData());
        item[QStringLiteral("templates")] = templates;
        item[QStringLiteral("columns")] = columns;
        list.append(item);
    }
    return list;
}
