#pragma once
// A point marker on the map: a coordinate and a title (the default callout shows it). Screens
// derive their own markers from it; the map view tells kinds apart by exact class, so a derived
// marker never passes for the plain one.
#include <QGeoCoordinate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelo {

class MapAnnotation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("markers are made in C++")
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    explicit MapAnnotation(QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // True only for the plain marker, not for a class derived from it.
    bool isPlainAnnotation() const { return metaObject() == &MapAnnotation::staticMetaObject; }
    template <class T> bool isExactly() const { return metaObject() == &T::staticMetaObject; }

signals:
    void coordinateChanged();
    void titleChanged();

private:
    QGeoCoordinate m_coordinate;
    QString m_title;
};

} // namespace kelo
