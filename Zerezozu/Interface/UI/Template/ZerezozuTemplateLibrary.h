#pragma once

#include "Zerezozu/Interface/UI/Template/WheelTemplate.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// The state behind the template library screen: the catalogue of the user's language, loaded
// each time the screen comes on screen, and what a choice hands on.
class ZerezozuTemplateLibrary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One entry per category, in catalogue order: {id, title, templates: [{icon, name,
    // optionCount, optionCountText}]} - the templates in groups of three for the columns are
    // in `columns`: a list of lists of the same entries.
    Q_PROPERTY(QVariantList categories READ categoriesList NOTIFY categoriesChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY categoriesChanged)

public:
    explicit ZerezozuTemplateLibrary(QObject *parent = nullptr);

    // Finds and reads the catalogue. A failure is logged and leaves the categories as they were.
    Q_INVOKABLE void load();

    // The decision to create from a template: the template with a new id, new option ids and
    // fresh dates, as JSON text; sends "zerezozu_create_from_template". "" for a bad index.
    Q_INVOKABLE QString chooseTemplate(int categoryIndex, int templateIndex);
    // The blank choice; sends "zerezozu_create_custom".
    Q_INVOKABLE void chooseBlank();

    const std::vector<WheelTemplate::Category> &categories() const { return m_categories; }
    void setCategories(std::vector<WheelTemplate::Category> categories);
    // The decision chooseTemplate() would hand on, without the event.
    std::optional<ZerezozuCore::Zerezozu> decisionToCreate(int categoryIndex,
                                                           int templateIndex) const;

    // A copy for the user's own data: new decision and option ids, fresh dates, no tags, rank
    // or record data, so that no id of the file reaches the store.
    static ZerezozuCore::Zerezozu makeNewDecision(const ZerezozuCore::Zerezozu &templateDecision);

    QVariantList categoriesList() const;
    bool isEmpty() const { return m_categories.empty(); }

signals:
    void categoriesChanged();

private:
    std::vector<WheelTemplate::Category> m_categories;
};
