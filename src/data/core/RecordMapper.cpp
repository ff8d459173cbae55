/*
 * Maps JSON objects onto Qt gadget records through their meta-object properties, and reads records
 * back out as JSON or variant maps. Each gadget type gets a table of property descriptors, built
 * once by buildTable and shared through tableFor, so a fill only walks the table. fill looks each
 * property's key up in the JSON, converts the value leniently (numbers from text, text from
 * numbers) and writes it through the declaring class's static metacall. Text and JSON kept as
 * received are held to length caps chosen by key through textLimitFor. parseLeading turns numeric
 * text into values for both the fill path and the public leadingNumber and leadingInteger helpers.
 */
#include "RecordMapper.h"

#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>
#include <QMetaProperty>
#include <QMetaSequence>
#include <QMutex>
#include <QSequentialIterable>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kelo::RecordMapper {

namespace {

// Decides the conversion path of a property. Int covers every integer type up to long, signed or
// not, and LongLong covers the two 64-bit types. Properties left Unsupported are never written by
// fill and are skipped by toJson.
enum class Kind {
    Int,
    LongLong,
    Double,
    Bool,
    String,
    JsonValue,
    JsonObject,
    JsonArray,
    Variant,
    VariantMap,
    VariantList,
    Gadget,
    GadgetList,
    ScalarList,
    Unsupported,
};

struct Table;

// A property's look-ups are made once at table build, so mapping a record needs no meta-object
// queries per key.
struct Property {
    QByteArray name;          // Latin-1 key, kept alive for the view below
    // Points into `name`'s bytes; it is used with QJsonObject::value so the key needs no
    // conversion per fill.
    QLatin1StringView key;
    QString keyText;          // the key for the text caps
    // Computed once from the key by textLimitFor and applied to String properties in fillProperty.
    qsizetype textLimit = 0;  // the cap of a text under this key
    Kind kind = Kind::Unsupported;
    QMetaType type;
    QMetaProperty meta;
    const QMetaObject *enclosing = nullptr; // the class that declares it (a base for inherited ones)
    // The index within the enclosing class's own properties, which is the index its static
    // metacall expects.
    int localIndex = -1;
    // Nested records and lists
    const QMetaObject *nested = nullptr; // Gadget: its type; GadgetList: the element type
    QMetaType elementType;               // GadgetList / ScalarList
    Kind elementKind = Kind::Unsupported;
    // Gives append, indexed read and size on the list type; sequenceOf accepts only sequences that
    // offer all three.
    QMetaSequence sequence;
};

// One entry per property in meta-object order, inherited ones included, since buildTable counts
// from index 0.
struct Table {
    std::vector<Property> properties;
};

// Maps a type to its scalar Kind, or Unsupported so that buildTable goes on to try gadget and list
// forms.
Kind scalarKind(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Kind::Int;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::LongLong;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Double;
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::QString:
        return Kind::String;
    case QMetaType::QJsonValue:
        return Kind::JsonValue;
    case QMetaType::QJsonObject:
        return Kind::JsonObject;
    case QMetaType::QJsonArray:
        return Kind::JsonArray;
    case QMetaType::QVariant:
        return Kind::Variant;
    case QMetaType::QVariantMap:
        return Kind::VariantMap;
    case QMetaType::QVariantList:
        return Kind::VariantList;
    default:
        return Kind::Unsupported;
    }
}

// Fetching the sequence interface needs a live object, so a default-constructed probe of the list
// type is viewed and then destroyed. Returns false when the type cannot be viewed as a sequence or
// lacks append, indexed read or size.
bool sequenceOf(QMetaType listType, QMetaSequence *out)
{
    if (!QMetaType::canView(listType, QMetaType::fromType<QSequentialIterable>()))
        return false;
    void *probe = listType.create();
    QSequentialIterable iterable;
    const bool ok = QMetaType::view(listType, probe, QMetaType::fromType<QSequentialIterable>(), &iterable);
    if (ok)
        *out = iterable.metaContainer();
    listType.destroy(probe);
    return ok && out->canAddValueAtEnd() && out->canGetValueAtIndex() && out->hasSize();
}

// Classifies each property in turn: a scalar kind first, then a gadget, then a list of gadgets,
// then a list of scalars. Lists whose elements are maps or lists stay Unsupported.
std::unique_ptr<Table> buildTable(const QMetaObject *meta)
{
    auto table = std::make_unique<Table>();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty mp = meta->property(i);
        Property p;
        p.name = QByteArray(mp.name());
        p.key = QLatin1StringView(p.name.constData(), p.name.size());
        p.keyText = QString::fromLatin1(p.name);
        p.textLimit = textLimitFor(p.keyText);
        p.type = mp.metaType();
        p.meta = mp;
        p.enclosing = mp.enclosingMetaObject();
        // For example, a property at overall index 5 in a class whose own properties start at
        // offset 3 gets local index 2.
        p.localIndex = mp.propertyIndex() - p.enclosing->propertyOffset();
        p.kind = scalarKind(p.type);
        if (p.kind == Kind::Unsupported) {
            if (p.type.flags() & QMetaType::IsGadget) {
                p.kind = Kind::Gadget;
                p.nested = p.type.metaObject();
            } else if (sequenceOf(p.type, &p.sequence)) {
                p.elementType = p.sequence.valueMetaType();
                if (p.elementType.flags() & QMetaType::IsGadget) {
                    p.kind = Kind::GadgetList;
                    p.nested = p.elementType.metaObject();
                } else {
                    p.elementKind = scalarKind(p.elementType);
                    if (p.elementKind != Kind::Unsupported && p.elementKind != Kind::VariantMap
                        && p.elementKind != Kind::VariantList)
                        p.kind = Kind::ScalarList;
                }
            }
        }
        // The property stays in the table so toVariantMap can still copy it, but fill never writes
        // it.
        if (p.kind == Kind::Unsupported)
            qWarning("RecordMapper: %s.%s has a type the mapper cannot fill (%s)", meta->className(),
                     mp.name(), p.type.name());
        table->properties.push_back(std::move(p));
    }
    return table;
}

const Table &tableFor(const QMetaObject *meta)
{
    // A per-thread look-up in front of one shared, never-freed table per type. The shared hash is
    // never destroyed either, so the tables stay reachable to the end (a leak checker sees no leak)
    // and no worker still mapping at exit reads a freed table.
    thread_local QHash<const QMetaObject *, const Table *> local;
    // The fast path takes no lock; a thread reaches the mutex only on its first use of a type.
    if (const Table *t = local.value(meta))
        return *t;
    static QMutex mutex;
    static auto *shared = new QHash<const QMetaObject *, Table *>;
    QMutexLocker lock(&mutex);
    // The look-up and the build both happen under the lock, so two threads asking for a new type
    // at once build it only once.
    Table *t = shared->value(meta);
    if (!t) {
        t = buildTable(meta).release();
        shared->insert(meta, t);
    }
    local.insert(meta, t);
    return *t;
}

// `value` must point at a constructed object of the property's exact type. The argument array
// follows the metacall layout of value, an unused return slot, status and flags. Without a static
// metacall the value is wrapped in a QVariant for writeOnGadget.
void writeRaw(const Property &p, void *gadget, void *value)
{
    if (auto call = p.enclosing->d.static_metacall) {
        int status = -1;
        int flags = 0;
        void *argv[] = {value, nullptr, &status, &flags};
        call(reinterpret_cast<QObject *>(gadget), QMetaObject::WriteProperty, p.localIndex, argv);
    } else {
        p.meta.writeOnGadget(gadget, QVariant(p.type, value));
    }
}

// Takes text through leadingNumber, so "12kg" gives 12 and "abc" gives 0 and still succeeds. Null,
// arrays and objects fail, which leaves the property unchanged.
bool numberOf(const QJsonValue &v, double *out)
{
    switch (v.type()) {
    case QJsonValue::Double:
        *out = v.toDouble();
        return true;
    case QJsonValue::Bool:
        *out = v.toBool() ? 1 : 0;
        return true;
    case QJsonValue::String:
        *out = leadingNumber(v.toString());
        return true;
    default:
        return false;
    }
}

// Saturates instead of overflowing: NaN gives 0, and 1e30 for qint64 gives its maximum. Values in
// range truncate toward zero, so 3.7 gives 3.
template <class I>
I clampToInteger(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= double(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    if (d <= double(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    return I(d);
}

// Text goes straight to leadingInteger, so "9007199254740993" keeps every digit, which a pass
// through double would lose.
bool integerOf(const QJsonValue &v, qint64 *out)
{
    if (v.isString()) {
        *out = leadingInteger(v.toString());
        return true;
    }
    double d = 0;
    if (!numberOf(v, &d))
        return false;
    *out = clampToInteger<qint64>(d);
    return true;
}

// Counts UTF-16 units. With limit 4, "abc" followed by one emoji is five units, and the unit at
// index 3 is a high surrogate, so the cut moves back to 3 and "abc" remains.
void capText(QString *text, qsizetype limit)
{
    if (text->size() <= limit)
        return;
    qsizetype cut = limit;
    if (cut > 0 && text->at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    text->truncate(cut);
}

// The capped value, or nothing when `value` is within the caps already (the caller keeps its own).
std::optional<QJsonValue> cappedIfNeeded(const QJsonValue &value, QStringView key)
{
    // Text is capped under its own key's limit. Arrays keep at most MaxListLength elements, each
    // capped under the array's key, and objects recurse with each member's key. Numbers, bools and
    // null come back as nullopt.
    switch (value.type()) {
    case QJsonValue::String: {
        const qsizetype limit = textLimitFor(key);
        QString text = value.toString();
        if (text.size() <= limit)
            return std::nullopt;
        capText(&text, limit);
        return QJsonValue(text);
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        const qsizetype kept = std::min(array.size(), MaxListLength);
        bool changed = kept < array.size();
        QJsonArray out;
        for (qsizetype i = 0; i < kept; ++i) {
            const std::optional<QJsonValue> element = cappedIfNeeded(array.at(i), key);
            changed = changed || element.has_value();
            out.append(element ? *element : array.at(i));
        }
        return changed ? std::optional<QJsonValue>(out) : std::nullopt;
    }
    case QJsonValue::Object: {
        QJsonObject object = value.toObject();
        // Changes are collected first and applied after the loop, so the object is not modified
        // while its iterators are in use.
        QList<QPair<QString, QJsonValue>> changes;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QString member = it.key();
            if (std::optional<QJsonValue> v = cappedIfNeeded(it.value(), member))
                changes.append({member, *v});
        }
        if (changes.isEmpty())
            return std::nullopt;
        for (const auto &[member, v] : std::as_const(changes))
            object.insert(member, v);
        return QJsonValue(object);
    }
    default:
        return std::nullopt;
    }
}

// Numbers go through numberText, so 12.0 becomes "12", and bools become "1" or "0". Null, arrays
// and objects fail.
bool textOf(const QJsonValue &v, QString *out)
{
    switch (v.type()) {
    case QJsonValue::String:
        *out = v.toString();
        return true;
    case QJsonValue::Double:
        *out = numberText(v.toDouble());
        return true;
    case QJsonValue::Bool:
        *out = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    default:
        return false;
    }
}

// Only "true" and "yes" (trimmed, any case) are read as words. Other text goes through
// leadingNumber, so "false" and "no" give 0 and are false, while "2" is true.
bool boolOf(const QJsonValue &v, bool *out)
{
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes")) {
            *out = true;
            return true;
        }
    }
    double d = 0;
    if (!numberOf(v, &d))
        return false;
    *out = d != 0;
    return true;
}

// Converts one JSON scalar into a value of the given scalar type, stored at `out` (already
// constructed). Returns false when the value does not fit and nothing was written.
bool scalarInto(Kind kind, QMetaType type, const QJsonValue &v, void *out)
{
    switch (kind) {
    case Kind::Int: {
        qint64 i = 0;
        if (!integerOf(v, &i))
            return false;
        const int n = int(qBound(qint64(std::numeric_limits<int>::min()), i, qint64(std::numeric_limits<int>::max())));
        switch (type.id()) {
        case QMetaType::UInt:
            *static_cast<uint *>(out) = uint(n);
            break;
        case QMetaType::Short:
            *static_cast<short *>(out) = short(n);
            break;
        case QMetaType::UShort:
            *static_cast<ushort *>(out) = ushort(n);
            break;
        case QMetaType::Long:
            *static_cast<long *>(out) = long(i);
            break;
        case QMetaType::ULong:
            *static_cast<ulong *>(out) = ulong(i);
            break;
        default:
            *static_cast<int *>(out) = n;
        }
        return true;
    }
    case Kind::LongLong: {
        qint64 i = 0;
        if (!integerOf(v, &i))
            return false;
        if (type.id() == QMetaType::ULongLong)
            *static_cast<quint64 *>(out) = quint64(i);
        else
            *static_cast<qint64 *>(out) = i;
        return true;
    }
    case Kind::Double: {
        double d = 0;
        if (!numberOf(v, &d))
            return false;
        if (type.id() == QMetaType::Float)
            *static_cast<float *>(out) = float(d);
        else
            *static_cast<double *>(out) = d;
        return true;
    }
    case Kind::Bool:
        return boolOf(v, static_cast<bool *>(out));
    case Kind::String:
        return textOf(v, static_cast<QString *>(out));
    case Kind::JsonValue:
        *static_cast<QJsonValue *>(out) = v;
        return true;
    case Kind::JsonObject:
        if (!v.isObject())
            return false;
        *static_cast<QJsonObject *>(out) = v.toObject();
        return true;
    case Kind::JsonArray:
        if (!v.isArray())
            return false;
        *static_cast<QJsonArray *>(out) = v.toArray();
        return true;
    case Kind::Variant:
        *static_cast<QVariant *>(out) = v.toVariant();
        return true;
    case Kind::VariantMap:
        if (!v.isObject())
            return false;
        *static_cast<QVariantMap *>(out) = v.toObject().toVariantMap();
        return true;
    case Kind::VariantList:
        if (!v.isArray())
            return false;
        *static_cast<QVariantList *>(out) = v.toArray().toVariantList();
        return true;
    default:
        return false;
    }
}

// Values of the JSON-holding kinds are capped first because they are stored whole. String
// properties are capped afterwards with the property's own textLimit. Any conversion that fails
// leaves the property's current value in place.
void fillProperty(const Property &p, void *gadget, const QJsonValue &received)
{
    QJsonValue v = received;
    switch (p.kind) {
    case Kind::JsonValue:
    case Kind::JsonObject:
    case Kind::JsonArray:
    case Kind::Variant:
    case Kind::VariantMap:
    case Kind::VariantList:
        // Kept as received, so held to the caps here: no reader of it caps it again.
        if (std::optional<QJsonValue> c = cappedIfNeeded(received, p.keyText))
            v = *c;
        break;
    default:
        break;
    }
    switch (p.kind) {
    case Kind::Int: {
        // The largest of the integer types, so any of them can be written from it.
        alignas(8) char buf[8] = {};
        if (scalarInto(p.kind, p.type, v, buf))
            writeRaw(p, gadget, buf);
        return;
    }
    case Kind::LongLong: {
        qint64 i = 0;
        if (scalarInto(p.kind, p.type, v, &i))
            writeRaw(p, gadget, &i);
        return;
    }
    case Kind::Double: {
        if (p.type.id() == QMetaType::Float) {
            float f = 0;
            if (scalarInto(p.kind, p.type, v, &f))
                writeRaw(p, gadget, &f);
        } else {
            double d = 0;
            if (scalarInto(p.kind, p.type, v, &d))
                writeRaw(p, gadget, &d);
        }
        return;
    }
    case Kind::Bool: {
        bool b = false;
        if (scalarInto(p.kind, p.type, v, &b))
            writeRaw(p, gadget, &b);
        return;
    }
    case Kind::String: {
        QString s;
        if (textOf(v, &s)) {
            capText(&s, p.textLimit);
            writeRaw(p, gadget, &s);
        }
        return;
    }
    case Kind::JsonValue: {
        // writeRaw takes a non-const pointer, so a local copy is passed instead of `v`.
        QJsonValue copy = v;
        writeRaw(p, gadget, &copy);
        return;
    }
    case Kind::JsonObject:
    case Kind::JsonArray:
    case Kind::Variant:
    case Kind::VariantMap:
    case Kind::VariantList: {
        // A default-constructed temporary of the property type receives the conversion and is
        // destroyed whether or not it was written.
        void *tmp = p.type.create();
        if (scalarInto(p.kind, p.type, v, tmp))
            writeRaw(p, gadget, tmp);
        p.type.destroy(tmp);
        return;
    }
    case Kind::Gadget: {
        if (!v.isObject())
            return;
        // The nested record is filled into a fresh default instance, so keys missing from the
        // nested JSON get default values rather than the record's earlier ones.
        void *tmp = p.type.create();
        fill(p.nested, tmp, v.toObject());
        writeRaw(p, gadget, tmp);
        p.type.destroy(tmp);
        return;
    }
    case Kind::GadgetList:
    case Kind::ScalarList: {
        if (!v.isArray())
            return;
        const QJsonArray array = v.toArray();
        // A new list replaces the old one. Items of the wrong shape are skipped, and an empty
        // array writes an empty list.
        void *list = p.type.create();
        void *element = p.elementType.create();
        for (const QJsonValue item : array) {
            bool ok = false;
            if (p.kind == Kind::GadgetList) {
                if (item.isObject()) {
                    fill(p.nested, element, item.toObject());
                    ok = true;
                }
            } else {
                ok = scalarInto(p.elementKind, p.elementType, item, element);
            }
            if (!ok)
                continue;
            p.sequence.addValueAtEnd(list, element);
            // Resetting the element after each append makes the next item start from defaults
            // instead of the previous item's fields.
            p.elementType.destruct(element);
            p.elementType.construct(element);
        }
        writeRaw(p, gadget, list);
        p.elementType.destroy(element);
        p.type.destroy(list);
        return;
    }
    case Kind::Unsupported:
        return;
    }
}

// Reads the value as the Kind and exact type say. A null QString, a null QJsonValue and an invalid
// QVariant come back as Undefined, which toJson leaves out.
QJsonValue scalarToJson(Kind kind, QMetaType type, const void *value)
{
    switch (kind) {
    case Kind::Int:
    case Kind::LongLong: {
        qint64 i = 0;
        switch (type.id()) {
        case QMetaType::UInt: i = *static_cast<const uint *>(value); break;
        case QMetaType::Short: i = *static_cast<const short *>(value); break;
        case QMetaType::UShort: i = *static_cast<const ushort *>(value); break;
        case QMetaType::Long: i = *static_cast<const long *>(value); break;
        case QMetaType::ULong: i = qint64(*static_cast<const ulong *>(value)); break;
        case QMetaType::LongLong: i = *static_cast<const qint64 *>(value); break;
        case QMetaType::ULongLong: i = qint64(*static_cast<const quint64 *>(value)); break;
        default: i = *static_cast<const int *>(value);
        }
        // Beyond 2^53 a JSON number loses digits; the text form reads back exactly.
        if (i > (qint64(1) << 53) || i < -(qint64(1) << 53))
            return QString::number(i);
        return double(i);
    }
    case Kind::Double:
        return type.id() == QMetaType::Float ? double(*static_cast<const float *>(value))
                                             : *static_cast<const double *>(value);
    case Kind::Bool:
        return *static_cast<const bool *>(value);
    case Kind::String: {
        const QString &s = *static_cast<const QString *>(value);
        return s.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(s);
    }
    case Kind::JsonValue: {
        const QJsonValue &v = *static_cast<const QJsonValue *>(value);
        return v.isNull() ? QJsonValue(QJsonValue::Undefined) : v;
    }
    case Kind::JsonObject:
        return *static_cast<const QJsonObject *>(value);
    case Kind::JsonArray:
        return *static_cast<const QJsonArray *>(value);
    case Kind::Variant: {
        const QVariant &v = *static_cast<const QVariant *>(value);
        return v.isValid() ? QJsonValue::fromVariant(v) : QJsonValue(QJsonValue::Undefined);
    }
    case Kind::VariantMap:
        return QJsonObject::fromVariantMap(*static_cast<const QVariantMap *>(value));
    case Kind::VariantList:
        return QJsonArray::fromVariantList(*static_cast<const QVariantList *>(value));
    default:
        return QJsonValue(QJsonValue::Undefined);
    }
}

} // namespace

// Does nothing for a null meta or gadget or an empty object. Keys that are absent or null leave
// their properties untouched, so a partial reply updates only what it carries. `meta` must
// describe the gadget's actual type.
void fill(const QMetaObject *meta, void *gadget, const QJsonObject &json)
{
    if (!meta || !gadget || json.isEmpty())
        return;
    const Table &table = tableFor(meta);
    for (const Property &p : table.properties) {
        const QJsonValue v = json.value(p.key);
        if (v.isUndefined() || v.isNull())
            continue;
        fillProperty(p, gadget, v);
    }
}

// Reads each property through a QVariant copy. Nested gadgets and lists recurse through the same
// tables, and Undefined results are left out so that null text does not appear as a key.
QJsonObject toJson(const QMetaObject *meta, const void *gadget)
{
    QJsonObject out;
    if (!meta || !gadget)
        return out;
    const Table &table = tableFor(meta);
    for (const Property &p : table.properties) {
        if (p.kind == Kind::Unsupported)
            continue;
        const QVariant value = p.meta.readOnGadget(gadget);
        QJsonValue json(QJsonValue::Undefined);
        if (p.kind == Kind::Gadget) {
            json = toJson(p.nested, value.constData());
        } else if (p.kind == Kind::GadgetList || p.kind == Kind::ScalarList) {
            QJsonArray array;
            const void *list = value.constData();
            const qsizetype n = p.sequence.size(list);
            void *element = p.elementType.create();
            for (qsizetype i = 0; i < n; ++i) {
                p.sequence.valueAtIndex(list, i, element);
                if (p.kind == Kind::GadgetList)
                    array.append(toJson(p.nested, element));
                else
                    array.append(scalarToJson(p.elementKind, p.elementType, element));
            }
            p.elementType.destroy(element);
            json = array;
        } else {
            json = scalarToJson(p.kind, p.type, value.constData());
        }
        if (!json.isUndefined())
            out.insert(QString::fromLatin1(p.name), json);
    }
    return out;
}

// Unlike toJson, this keeps Unsupported properties and scalar lists as the QVariant read from the
// gadget, and turns only gadgets and gadget lists into maps and lists.
QVariantMap toVariantMap(const QMetaObject *meta, const void *gadget)
{
    QVariantMap out;
    if (!meta || !gadget)
        return out;
    const Table &table = tableFor(meta);
    for (const Property &p : table.properties) {
        const QVariant value = p.meta.readOnGadget(gadget);
        if (p.kind == Kind::Gadget) {
            out.insert(QString::fromLatin1(p.name), toVariantMap(p.nested, value.constData()));
        } else if (p.kind == Kind::GadgetList) {
            QVariantList rows;
            const void *list = value.constData();
            const qsizetype n = p.sequence.size(list);
            void *element = p.elementType.create();
            for (qsizetype i = 0; i < n; ++i) {
                p.sequence.valueAtIndex(list, i, element);
                rows.append(toVariantMap(p.nested, element));
            }
            p.elementType.destroy(element);
            out.insert(QString::fromLatin1(p.name), rows);
        } else {
            out.insert(QString::fromLatin1(p.name), value);
        }
    }
    return out;
}

// Non-finite values give "0". Whole values below 9e15 print as integers, so 12.0 gives "12".
// Everything else uses the shortest positional form, so 0.1 gives "0.1" and 1e20 gives twenty-one
// digits.
QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    // Shortest text that reads back to the same double, in plain positional form.
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return s;
}

namespace {

// Parses the leading number of a Latin-1/UTF-16 text into `out`; `integral` tells whether it had
// neither a fraction nor an exponent.
bool parseLeading(const QString &text, QByteArray *number, bool *integral)
{
    // Skips leading spaces, then takes an optional sign, digits, a fraction and an exponent. "
    // -3.5e2px" yields "-3.5e2" and is not integral. "." alone has no digits and fails. "5." keeps
    // its point and counts as not integral.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    QByteArray out;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        out.append(char(text.at(i++).unicode()));
    qsizetype digits = 0;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        out.append(char(text.at(i++).unicode()));
        ++digits;
    }
    *integral = true;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        QByteArray frac(".");
        while (j < n && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9'))
            frac.append(char(text.at(j++).unicode()));
        if (frac.size() > 1 || digits > 0) {
            out.append(frac);
            digits += frac.size() - 1;
            i = j;
            *integral = false;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            exp.append(char(text.at(j++).unicode()));
        qsizetype expDigits = 0;
        while (j < n && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9')) {
            exp.append(char(text.at(j++).unicode()));
            ++expDigits;
        }
        // An exponent marker without digits is dropped, so "1e" yields "1" and stays integral.
        if (expDigits > 0) {
            out.append(exp);
            *integral = false;
        }
    }
    *number = out;
    return true;
}

} // namespace

// Names and titles are laid out in rows and headers (and some are stored): a hostile reply's
// megabyte name must not cost a frozen screen and a settings file that carries it across starts.
qsizetype textLimitFor(QStringView key)
{
    // The match is case-sensitive: "nickName" and "title" are name-like, while "username" and
    // "content" get MaxTextLength.
    const bool nameLike = key == u"name" || key == u"title" || key.endsWith(u"Name") || key.endsWith(u"Title");
    return nameLike ? MaxNameLength : MaxTextLength;
}

QString cappedText(const QString &text, qsizetype limit)
{
    QString out = text;
    capText(&out, limit);
    return out;
}

QJsonValue capped(const QJsonValue &value, QStringView key)
{
    std::optional<QJsonValue> c = cappedIfNeeded(value, key);
    return c ? *c : value;
}

// Splits on `separator` and keeps empty pieces, so "a||b" gives "a", "" and "b". Empty text gives
// an empty list, and splitting stops after MaxIdCount pieces, dropping the rest.
QStringList idList(QStringView text, QChar separator)
{
    QStringList ids;
    if (text.isEmpty())
        return ids;
    qsizetype from = 0;
    while (ids.size() < MaxIdCount) {
        const qsizetype at = text.indexOf(separator, from);
        ids.append((at < 0 ? text.mid(from) : text.mid(from, at - from)).toString());
        if (at < 0)
            break;
        from = at + 1;
    }
    return ids;
}

double leadingNumber(const QString &text)
{
    QByteArray number;
    bool integral = false;
    // Text without leading digits reads as 0.
    if (!parseLeading(text, &number, &integral))
        return 0;
    return number.toDouble();
}

qint64 leadingInteger(const QString &text)
{
    QByteArray number;
    bool integral = false;
    if (!parseLeading(text, &number, &integral))
        return 0;
    // Integral text is read exactly when it fits in qint64. Fractions, exponents and overflowing
    // digits fall through to a clamped double, so "3.9" gives 3 and a twenty-digit number gives
    // the qint64 maximum.
    if (integral) {
        bool ok = false;
        const qint64 v = number.toLongLong(&ok);
        if (ok)
            return v;
    }
    // QByteArray's conversions ignore the C locale, so "3.5" reads the same everywhere.
    return clampToInteger<qint64>(number.toDouble());
}

} // namespace kelo::RecordMapper
