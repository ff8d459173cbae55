/*
 * Serves a paged list's rows to QML views with three fixed roles plus one role per field of the
 * gadget record types it was given. addRecordTypes numbers each new field name after
 * FirstFieldRole. data() maps a field role to that field's property on the row's own record type,
 * using a per-type table that propertyFor builds on first use and addRecordTypes discards. The row
 * mutators replace, append, remove or re-form rows, each sending the matching model notice.
 */
#include "PagedListModel.h"

#include <QMetaObject>
#include <QMetaProperty>

namespace kelo {

PagedListModel::PagedListModel(QMetaType recordType, QObject *parent) : QAbstractListModel(parent)
{
    m_roleNames.insert(RecordRole, "record");
    m_roleNames.insert(RowRole, "row");
    m_roleNames.insert(RowIndexRole, "rowIndex");
    addRecordTypes({recordType});
}

void PagedListModel::addRecordTypes(const QList<QMetaType> &types)
{
    bool added = false;
    for (const QMetaType type : types) {
        const QMetaObject *meta = type.isValid() ? type.metaObject() : nullptr;
        // Invalid types, types without a gadget meta object and types already taken are skipped,
        // so passing a type twice adds no roles.
        if (!meta || m_recordTypes.contains(type))
            continue;
        m_recordTypes.append(type);
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QByteArray name = meta->property(i).name();
            // A field named like a fixed role, or already given by an earlier type, gets no new
            // role. Two types that both have "amount" share one role, and data() reads it from
            // each row's own record.
            if (name == "record" || name == "row" || name == "rowIndex" || m_fieldNames.contains(name))
                continue;
            // Roles follow field order: the third distinct field name becomes FirstFieldRole + 2,
            // and its name sits at index 2 of m_fieldNames.
            m_roleNames.insert(FirstFieldRole + int(m_fieldNames.size()), name);
            m_fieldNames.append(name);
            added = true;
        }
    }
    // Property tables are worked out again for the grown list of roles.
    m_propertiesByType.clear();
    // A reset is sent only when roles grew while rows exist; an empty model has nothing shown to
    // update.
    if (added && !m_rows.isEmpty()) {
        beginResetModel();
        endResetModel();
    }
}

int PagedListModel::propertyFor(QMetaType type, int field) const
{
    auto it = m_propertiesByType.constFind(type.id());
    if (it == m_propertiesByType.constEnd()) {
        QList<int> properties;
        const QMetaObject *meta = type.metaObject();
        for (const QByteArray &name : m_fieldNames)
            properties.append(meta ? meta->indexOfProperty(name.constData()) : -1);
        it = m_propertiesByType.insert(type.id(), properties);
    }
    // -1 stands for a field this type lacks, or a type with no meta object, so data() returns an
    // empty value for it.
    return it->value(field, -1);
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
        // A row with no form of its own shows its record.
        return row.form.isValid() ? row.form : row.record;
    case RowIndexRole:
        return index.row();
    default:
        break;
    }
    const int field = role - FirstFieldRole;
    const QMetaType type = row.record.metaType();
    // A role outside the field range, or a record that holds no gadget, reads as empty instead of
    // failing.
    if (field < 0 || field >= m_fieldNames.size() || !type.metaObject())
        return {};
    const int property = propertyFor(type, field);
    if (property < 0)
        return {};
    return type.metaObject()->property(property).readOnGadget(row.record.constData());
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
    // The size is compared before the move, since the moved-from list can no longer be compared
    // afterwards.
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
    // New rows take the indices after the old ones: 10 existing rows plus 10 new gives the range
    // 10 to 19.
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
    // The rows below moved up one: their delegates read the new index, or a tap on one of them
    // would act on the row below it.
    if (index < m_rows.size())
        emit dataChanged(this->index(index), this->index(int(m_rows.size()) - 1), {RowIndexRole});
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

void PagedListModel::replaceForms(const QList<QVariant> &forms)
{
    // Only the first n rows get new forms: extra forms are ignored, and rows beyond the list keep
    // their old form.
    const qsizetype n = qMin(forms.size(), m_rows.size());
    if (n == 0)
        return;
    for (qsizetype i = 0; i < n; ++i)
        m_rows[i].form = forms.at(i);
    emit dataChanged(index(0), index(int(n) - 1), {RowRole});
}

} // namespace kelo
