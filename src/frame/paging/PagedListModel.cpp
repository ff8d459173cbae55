#include "PagedListModel.h"

#include <QMetaObject>
#include <QMetaProperty>

namespace kelo {

PagedListModel::PagedListModel(QMetaType recordType, QObject *parent)
    : QAbstractListModel(parent), m_recordType(recordType)
{
    m_roleNames.insert(RecordRole, "record");
    m_roleNames.insert(RowRole, "row");
    m_roleNames.insert(RowIndexRole, "rowIndex");
    if (const QMetaObject *meta = m_recordType.isValid() ? m_recordType.metaObject() : nullptr) {
        int role = FirstFieldRole;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QByteArray name = meta->property(i).name();
            if (name == "record" || name == "row" || name == "rowIndex")
                continue;
            m_fieldProperties.append(i);
            m_roleNames.insert(role++, name);
        }
    }
}

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case RecordRole:
        return row.record;
    case RowRole:
        return row.form.isValid() ? row.form : row.record;
    case RowIndexRole:
        return index.row();
    default:
        break;
    }
    const int field = role - FirstFieldRole;
    if (field < 0 || field >= m_fieldProperties.size() || row.record.metaType() != m_recordType)
        return {};
    const QMetaProperty property = m_recordType.metaObject()->property(m_fieldProperties.at(field));
    return property.readOnGadget(row.record.constData());
}

QHash<int, QByteArray> PagedListModel::roleNames() const
{
    return m_roleNames;
}

QVariant PagedListModel::recordAt(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).record : QVariant();
}

QVariant PagedListModel::formAt(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index);
    return row.form.isValid() ? row.form : row.record;
}

void PagedListModel::setRows(QList<Row> rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void PagedListModel::appendRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
    emit countChanged();
}

void PagedListModel::clear()
{
    if (m_rows.isEmpty())
        return;
    setRows({});
}

void PagedListModel::removeRowAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.removeAt(index);
    endRemoveRows();
    emit countChanged();
}

void PagedListModel::replaceFormAt(int index, const QVariant &form)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].form = form;
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at, {RowRole});
}

} // namespace kelo
