#pragma once
// Fills any Q_GADGET record from a JSON object by walking its meta-object, so a new record needs
// no mapping code of its own. The filling contract:
//  - each property (inherited ones included) takes the JSON value under exactly its own name;
//    keys without a property are ignored; an absent or null key leaves the property empty
//    (0, 0.0, false, null text, empty list, default record);
//  - texts are cut to MaxNameLength characters for names and titles (properties "name", "title",
//    "...Name", "...Title") and to MaxTextLength for every other text;
//  - numbers fill int / qint64 / double / bool properties, and so does a text that starts with a
//    number ("12", " 3.5", "7abc" -> 7); a number given for a text becomes its decimal text,
//    never with an exponent (1e-05 is written "0.00001"), integers without ".0";
//  - an object given for a nested gadget fills a record of that type, to any depth;
//  - a list given for a QList<Gadget> fills one record per object element (other elements are
//    skipped); QStringList / QList<int> / QList<double> take converted scalars;
//  - QJsonValue / QJsonObject / QJsonArray / QVariant / QVariantMap / QVariantList properties keep
//    the JSON value as received, held to the caps of capped() below.
// Each record type's property table is worked out once and cached (thread-safe).
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kelo::RecordMapper {

inline constexpr qsizetype MaxNameLength = 256;
inline constexpr qsizetype MaxTextLength = 20000;
// Raw JSON lists (kept as received, read by hand) keep at most this many elements.
inline constexpr qsizetype MaxListLength = 1000;
// Ids joined in one text ("3,5,8") are read at most this many at a time.
inline constexpr qsizetype MaxIdCount = 300;

// The cap of a text under `key`: MaxNameLength for names and titles, MaxTextLength for the rest.
qsizetype textLimitFor(QStringView key);
// `text` cut to `limit` characters, never inside a surrogate pair.
QString cappedText(const QString &text, qsizetype limit);

// JSON read as it is (a reply's raw `data`, the dictionary sync, the hot items) held to the caps
// of a mapped record, to any depth: each text cut by the name of its key (a list's elements go by
// the list's key; `key` names the value itself), each list cut to MaxListLength elements. A value
// within the caps comes back unchanged.
QJsonValue capped(const QJsonValue &value, QStringView key = {});

// The first MaxIdCount pieces of a text of ids joined by `separator` ("" gives no pieces).
QStringList idList(QStringView text, QChar separator = u',');

// Fills `gadget` (an object of the gadget type `meta`) from `json`. Only properties whose key is
// present are written, so call it on a default-constructed record for the contract above.
void fill(const QMetaObject *meta, void *gadget, const QJsonObject &json);

template <class T>
void fill(T &record, const QJsonObject &json)
{
    fill(&T::staticMetaObject, &record, json);
}

template <class T>
T fromJson(const QJsonObject &json)
{
    T record;
    fill(&T::staticMetaObject, &record, json);
    return record;
}

// The record back as JSON, nested records and lists included: what the mapper reads back into an
// equal record. Null texts and Undefined raw values are left out, so they restore as absent.
QJsonObject toJson(const QMetaObject *meta, const void *gadget);

template <class T>
QJsonObject toJson(const T &record)
{
    return toJson(&T::staticMetaObject, &record);
}

// A record as a map from property names to values (for QML and logs); nested records become maps.
QVariantMap toVariantMap(const QMetaObject *meta, const void *gadget);

template <class T>
QVariantMap toVariantMap(const T &record)
{
    return toVariantMap(&T::staticMetaObject, &record);
}

// True when the record equals a default-constructed one ("no record").
template <class T>
bool isEmpty(const T &record)
{
    return record == T{};
}

// Decimal text of a number without exponent: 12 -> "12", 0.00001 -> "0.00001", 1e21 ->
// "1000000000000000000000". NaN and infinities give "0".
QString numberText(double value);

// The leading number of a text the way the server's numeric texts are read: leading blanks
// skipped, then an optional sign, digits, fraction and exponent; anything else after it ignored;
// no number at all gives 0.
double leadingNumber(const QString &text);
qint64 leadingInteger(const QString &text);

} // namespace kelo::RecordMapper
