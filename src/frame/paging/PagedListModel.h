#pragma once
// The rows of a paged list as QML sees them. Each row keeps the record as received (a gadget in a
// QVariant) and the row form the screen made of it once, when the page came in, so scrolling
// never re-derives texts.
//
// Roles: "record" (the gadget), "row" (the screen's row form, or the record when the screen has
// none), "rowIndex", and, when the record types are known, one role per field of those records
// (`required property string name` in a delegate). A list may hold records of several types: each
// field role reads the field of the row's own record, and is empty where that record lacks it.
#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class PagedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ListPaging")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RecordRole = Qt::UserRole + 1, RowRole, RowIndexRole, FirstFieldRole };

    struct Row {
        QVariant record;
        QVariant form; // invalid: the record is the form
    };

    // `recordType` names the gadget whose fields become roles; an invalid type gives no field roles.
    explicit PagedListModel(QMetaType recordType = QMetaType(), QObject *parent = nullptr);

    // Adds the fields of more record types as roles (roles once given are kept). Call it before a
    // view binds the model, or on an empty model.
    void addRecordTypes(const QList<QMetaType> &types);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Row> &rows() const { return m_rows; }
    QVariant recordAt(int index) const;
    QVariant formAt(int index) const;

    void setRows(QList<Row> rows);       // a reset
    void appendRows(QList<Row> rows);    // inserts at the end
    void clear();
    void removeRowAt(int index);
    // The form of one row was made again (e.g. the row width changed).
    void replaceFormAt(int index, const QVariant &form);
    // Every row's form made again at once (one change notice for the whole list).
    void replaceForms(const QList<QVariant> &forms);

signals:
    void countChanged();

private:
    int propertyFor(QMetaType type, int field) const;

    QList<QMetaType> m_recordTypes;
    QList<QByteArray> m_fieldNames; // field name per field role, in role order
    QHash<int, QByteArray> m_roleNames;
    // Per record type: the property index of each field role (-1 where the type lacks it).
    mutable QHash<int, QList<int>> m_propertiesByType;
    QList<Row> m_rows;
};

} // namespace kelo
