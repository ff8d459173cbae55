#pragma once
// The rows of a paged list as QML sees them. Each row keeps the record as received (a gadget in a
// QVariant) and the row form the screen made of it once, when the page came in, so scrolling
// never re-derives texts.
//
// Roles: "record" (the gadget), "row" (the screen's row form, or the record when the screen has
// none), "rowIndex", and, when the record type is known, one role per field of the record
// (`required property string name` in a delegate).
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

signals:
    void countChanged();

private:
    QMetaType m_recordType;
    QList<int> m_fieldProperties; // property index per field role, in role order
    QHash<int, QByteArray> m_roleNames;
    QList<Row> m_rows;
};

} // namespace kelo
