#pragma once
// The hot items of hotsk/typeone (the search screen's hot searches and the hot-jobs bubbles): the
// reply's data is read only when it is a list, and of it only the objects with a text "name".
// The data comes held to the reply caps (RecordMapper::capped): names of 256 characters at most,
// a thousand items at most.
#include <QJsonValue>
#include <QVariantList>

namespace kelo {

// [{name, clickUrl}] in server order; clickUrl is "" when absent or not a text.
QVariantList hotItemsFrom(const QJsonValue &data);

} // namespace kelo
