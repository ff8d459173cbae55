#pragma once
// Keyword place search within a city (the map kit's place search). A search is started with
// searchInCity, which answers at once whether it was accepted; its one answer comes later on the
// main thread to the delegate set at that time: the places (maybe none) and an error code
// (0 found, 5 nothing found, 8/9 network; see the map error texts). An answer that comes while no
// delegate is set is dropped.
//
// The app reads a PlaceSearchProvider from the app context's services (AppContext::service), so a
// real service can take the local one's place; tests put in recording fakes.
#include "MapTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kelo {

class PlaceSearch;

class PlaceSearchDelegate {
public:
    virtual ~PlaceSearchDelegate() = default;
    virtual void onGetPlaceResult(PlaceSearch *search, const QList<MapPlace> &places, int errorCode) = 0;
};

class PlaceSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Not owned; a delegate that is a QObject is forgotten when it is destroyed.
    void setDelegate(PlaceSearchDelegate *delegate);
    PlaceSearchDelegate *delegate() const;

    virtual bool searchInCity(const QString &city, const QString &keyword, int pageIndex, int pageCapacity) = 0;

protected:
    // Hands an answer to the delegate of this moment, if any.
    void deliver(const QList<MapPlace> &places, int errorCode);

private:
    PlaceSearchDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

class PlaceSearchProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual PlaceSearch *createPlaceSearch(QObject *parent) = 0;
};

// The local place list (places/places.json, bundled): a place matches when it is in the named
// city and the keyword occurs in its name or address; the answer lists matches in the list's fixed
// order from pageIndex × pageCapacity, at most pageCapacity. An empty keyword or city finds nothing.
namespace LocalPlaces {
QList<MapPlace> search(const QString &city, const QString &keyword, int pageIndex, int pageCapacity);
// Every place of the list with its city, for tests and the demo.
QList<QPair<QString, MapPlace>> all();
} // namespace LocalPlaces

class LocalPlaceSearchProvider;

class LocalPlaceSearch : public PlaceSearch {
    Q_OBJECT
public:
    LocalPlaceSearch(LocalPlaceSearchProvider *provider, QObject *parent);
    bool searchInCity(const QString &city, const QString &keyword, int pageIndex, int pageCapacity) override;
    // Sends held answers now (see LocalPlaceSearchProvider::holdAnswers).
    void releaseHeldAnswers();

private:
    struct Answer {
        QList<MapPlace> places;
        int errorCode = 0;
    };
    QPointer<LocalPlaceSearchProvider> m_provider;
    QList<Answer> m_held;
};

class LocalPlaceSearchProvider : public PlaceSearchProvider {
    Q_OBJECT
public:
    using PlaceSearchProvider::PlaceSearchProvider;
    PlaceSearch *createPlaceSearch(QObject *parent) override;

    // Injection for tests and the demo: every answer carries this code (and no places when it is
    // not 0), comes after delayMs, or waits until releaseHeldAnswers().
    int injectedErrorCode = 0;
    int delayMs = 0;
    bool holdAnswers = false;
    void releaseHeldAnswers();

private:
    QList<QPointer<LocalPlaceSearch>> m_searches;
};

} // namespace kelo
