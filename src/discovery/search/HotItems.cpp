/*
 * Turns the hot-items reply data into a list of {name, clickUrl} maps; anything that is not an
 * array gives an empty list.
 */
#include "HotItems.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantMap>

namespace kelo {

QVariantList hotItemsFrom(const QJsonValue &data)
{
    QVariantList items;
    if (!data.isArray())
        return items;
    const QJsonArray list = data.toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        const QJsonValue name = item.value(QStringLiteral("name"));
        // A non-object entry reads as an empty object, so this one test skips it along with
        // entries without a text name.
        if (!value.isObject() || !name.isString())
            continue;
        items.append(QVariantMap{{QStringLiteral("name"), name.toString()},
                                 {QStringLiteral("clickUrl"), item.value(QStringLiteral("clickUrl")).toString()}});
    }
    return items;
}

} // namespace kelo
