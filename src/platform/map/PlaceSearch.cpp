/*
 * Keyword place search over a bundled place list, answered asynchronously to a delegate. Answers
 * always pass through deliver, which looks the delegate up at that moment. LocalPlaces parses the
 * JSON resource once and filters and pages it. LocalPlaceSearch works out its answer at once, then
 * hands it over on a zero-or-longer timer, or keeps it until releaseHeldAnswers when the provider
 * holds answers. The provider tracks the searches it created so it can release all of them
 * together.
 */
#include "PlaceSearch.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace kelo {

void PlaceSearch::setDelegate(PlaceSearchDelegate *delegate)
{
    m_delegate = delegate;
    // dynamic_cast gives null for a delegate that is not a QObject, so the flag tells such a
    // delegate apart from a QObject one whose QPointer was cleared.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

PlaceSearchDelegate *PlaceSearch::delegate() const
{
    // A QObject delegate that was destroyed has a cleared QPointer, so its stale raw pointer is
    // never handed out.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void PlaceSearch::deliver(const QList<MapPlace> &places, int errorCode)
{
    if (PlaceSearchDelegate *d = delegate())
        d->onGetPlaceResult(this, places, errorCode);
}

namespace {
QList<QPair<QString, MapPlace>> loadPlaces()
{
    QList<QPair<QString, MapPlace>> out;
    QFile f(QStringLiteral(":/kelo/map/places/places.json"));
    // An unreadable resource gives an empty list; JSON that does not parse also yields an empty
    // "cities" array.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray cities = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("cities")).toArray();
    for (const QJsonValue &cv : cities) {
        const QJsonObject city = cv.toObject();
        const QString cityName = city.value(QStringLiteral("city")).toString();
        for (const QJsonValue &pv : city.value(QStringLiteral("places")).toArray()) {
            const QJsonArray p = pv.toArray(); // [name, address, lat, lon]
            MapPlace place;
            place.name = p.at(0).toString();
            place.address = p.at(1).toString();
            place.pt = QGeoCoordinate(p.at(2).toDouble(), p.at(3).toDouble());
            out.append({cityName, place});
        }
    }
    return out;
}
} // namespace

QList<QPair<QString, MapPlace>> LocalPlaces::all()
{
    // The function-local static parses the file only on the first call; later calls return that
    // same list.
    static const QList<QPair<QString, MapPlace>> places = loadPlaces();
    return places;
}

QList<MapPlace> LocalPlaces::search(const QString &city, const QString &keyword, int pageIndex, int pageCapacity)
{
    QList<MapPlace> out;
    const QString key = keyword.trimmed();
    if (key.isEmpty() || city.isEmpty() || pageIndex < 0 || pageCapacity <= 0)
        return out;
    // For example, pageIndex 2 with pageCapacity 10 skips the first 20 matches of that city.
    // Matching with contains is case-sensitive.
    int skip = pageIndex * pageCapacity;
    for (const auto &[placeCity, place] : all()) {
        if (placeCity != city || !(place.name.contains(key) || place.address.contains(key)))
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        out.append(place);
        if (out.size() >= pageCapacity)
            break;
    }
    return out;
}

LocalPlaceSearch::LocalPlaceSearch(LocalPlaceSearchProvider *provider, QObject *parent)
    : PlaceSearch(parent), m_provider(provider)
{
}

bool LocalPlaceSearch::searchInCity(const QString &city, const QString &keyword, int pageIndex, int pageCapacity)
{
    Answer answer;
    // m_provider is a QPointer, so after the provider is destroyed there is no injected error and
    // the delay is 0.
    const int injected = m_provider ? m_provider->injectedErrorCode : 0;
    if (injected != 0) {
        answer.errorCode = injected;
    } else {
        answer.places = LocalPlaces::search(city, keyword, pageIndex, pageCapacity);
        // Any empty result, including one rejected for bad arguments, reports 5.
        answer.errorCode = answer.places.isEmpty() ? 5 : 0;
    }
    if (m_provider && m_provider->holdAnswers) {
        m_held.append(answer);
        return true;
    }
    // Never before searchInCity returns, like a real service.
    QTimer::singleShot(m_provider ? m_provider->delayMs : 0, this,
                       [this, answer] { deliver(answer.places, answer.errorCode); });
    return true;
}

void LocalPlaceSearch::releaseHeldAnswers()
{
    // The list is emptied before delivering, so a search started from a delegate callback is held
    // in a fresh list rather than this loop.
    const QList<Answer> held = std::exchange(m_held, {});
    for (const Answer &a : held)
        deliver(a.places, a.errorCode);
}

PlaceSearch *LocalPlaceSearchProvider::createPlaceSearch(QObject *parent)
{
    auto *search = new LocalPlaceSearch(this, parent);
    m_searches.append(search);
    return search;
}

void LocalPlaceSearchProvider::releaseHeldAnswers()
{
    // Searches destroyed since they were created leave null QPointers, which are dropped here.
    m_searches.removeAll(nullptr);
    for (const auto &s : m_searches) {
        if (s)
            s->releaseHeldAnswers();
    }
}

} // namespace kelo
