#pragma once

#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The rows of the gallery's shown tab: icon (the default one when the item has none), name,
// description (trimmed; empty for none) and subtitle (option count · save count; empty for
// none). A list that continues the shown one appends its new rows, so that the view keeps its
// place; any other list replaces them.
class WheelGalleryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gallery view model makes it.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, IconRole, NameRole, DescriptionRole, SubtitleRole };

    explicit WheelGalleryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_items.size()); }

    void setItems(const std::vector<ZerezozuListItem> &items);
    const std::vector<ZerezozuListItem> &items() const { return m_items; }

    static QString subtitle(const ZerezozuListItem &item);
    static QString description(const ZerezozuListItem &item);

signals:
    void countChanged();

private:
    std::vector<ZerezozuListItem> m_items;
};
