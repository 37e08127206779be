#pragma once

#include "ZerezozuCore/Tag.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <set>
#include <string>

class ZerezozuStore;

// The logic of the tag chooser (TagListView): which tags are chosen, and the changes to the tag
// collection, which go to the store as soon as they are final (a save, a delete, a move).
//
// The choice itself is never stored here: the screen hands it back through completed() when it
// goes away, whichever way it is left. The selection is a set of ids that is never checked
// against the stored tags, so ids of tags that do not exist go back as they came.
//
// Two modes: the list, and editing one tag (a new one or a copy of a stored one), which shows
// only the editor until it is saved or cancelled. Main thread only.
class TagListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZerezozuStore *zerezozuStore READ zerezozuStore WRITE setZerezozuStore NOTIFY
                   zerezozuStoreChanged)
    Q_PROPERTY(QStringList preselectedTagIDs READ preselectedTagIDs WRITE setPreselectedTagIDs
                   NOTIFY preselectedTagIDsChanged)
    Q_PROPERTY(bool isPresentedModally READ isPresentedModally WRITE setPresentedModally NOTIFY
                   isPresentedModallyChanged)
    Q_PROPERTY(QStringList selectedTagIDs READ selectedTagIDs NOTIFY selectionChanged)
    // One map per stored tag in rank order: id, name, color (clear without one), hasColor,
    // isSelected.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(QString editingName READ editingName WRITE setEditingName NOTIFY editingChanged)
    Q_PROPERTY(QColor editingColor READ editingColor WRITE setEditingColor NOTIFY editingChanged)
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)
    // The sheet's Close button: only in list mode of a modal screen.
    Q_PROPERTY(bool showsCloseButton READ showsCloseButton NOTIFY editingChanged)
    // The navigation back button is hidden while a tag is edited.
    Q_PROPERTY(bool hidesBackButton READ isEditing NOTIFY editingChanged)

public:
    explicit TagListViewModel(QObject *parent = nullptr);

    ZerezozuStore *zerezozuStore() const { return m_store; }
    void setZerezozuStore(ZerezozuStore *store);

    QStringList preselectedTagIDs() const { return toList(m_preselectedTagIDs); }
    void setPreselectedTagIDs(const QStringList &ids);
    bool isPresentedModally() const { return m_isPresentedModally; }
    void setPresentedModally(bool modally);

    QStringList selectedTagIDs() const { return toList(m_selectedTagIDs); }
    const std::set<std::string> &selection() const { return m_selectedTagIDs; }
    QVariantList tags() const;

    bool isEditing() const { return m_tagToEdit.has_value(); }
    const std::optional<ZerezozuCore::Tag> &tagToEdit() const { return m_tagToEdit; }
    QString editingName() const;
    void setEditingName(const QString &name);
    QColor editingColor() const;
    void setEditingColor(const QColor &color);
    QVariantList palette() const;
    bool showsCloseButton() const { return m_isPresentedModally && !isEditing(); }

    // The screen came on screen: the selection becomes the preselection.
    Q_INVOKABLE void appear();
    // The screen went away (closed, popped, swiped down): an edit in progress is dropped and
    // completed() runs with the selection. Once per appearance.
    Q_INVOKABLE void disappear();

    Q_INVOKABLE void toggleSelection(const QString &tagID);
    Q_INVOKABLE bool isSelected(const QString &tagID) const;

    // Edit mode with a new tag: no name, no colour, stored only when saved.
    Q_INVOKABLE void startAddingTag();
    // Edit mode with a copy of the stored tag.
    Q_INVOKABLE void startEditing(const QString &tagID);
    // Saves the tag as edited (no check of the name) and goes back to the list.
    Q_INVOKABLE void commitEdit();
    // Back to the list; nothing is stored.
    Q_INVOKABLE void cancelEdit();

    // Reorders the tags at `sources` (positions in the list as shown) to just before the tag
    // at `destination`, or to the end.
    void moveTags(const std::set<int> &sources, int destination);
    Q_INVOKABLE void moveTags(const QVariantList &sources, int destination);

    // A row's delete: removes the tag from the collection and from every decision.
    Q_INVOKABLE void deleteTag(const QString &tagID);

signals:
    void zerezozuStoreChanged();
    void preselectedTagIDsChanged();
    void isPresentedModallyChanged();
    void selectionChanged();
    void tagsChanged();
    void editingChanged();
    // The screen's result: the chosen ids when it went away.
    void completed(const QStringList &selectedTagIDs);

private:
    static QStringList toList(const std::set<std::string> &ids);
    void setTagToEdit(std::optional<ZerezozuCore::Tag> tag);

    QPointer<ZerezozuStore> m_store;
    QMetaObject::Connection m_storeConnection;
    std::set<std::string> m_preselectedTagIDs;
    std::set<std::string> m_selectedTagIDs;
    std::optional<ZerezozuCore::Tag> m_tagToEdit;
    bool m_isPresentedModally = false;
    bool m_isShown = false;
};
