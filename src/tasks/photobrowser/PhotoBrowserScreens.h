#pragma once
// Opening the photo browser from QML (the Quick tests): generated photos in memory, as the
// viewer or as the picker on its grid, presented over the app's window.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelo {

class PVPhotoBrowser;

class PhotoBrowserScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PhotoBrowserScreens *create(QQmlEngine *, QJSEngine *);
    // `count` generated photos; picker: selection buttons and the grid first; swipeToDismiss: a
    // vertical swipe closes it.
    Q_INVOKABLE QObject *showPhotoBrowser(int count, bool picker, bool swipeToDismiss = false);
    // How many photos the last browser's delegate holds as selected.
    Q_INVOKABLE int selectedCount() const;

private:
    explicit PhotoBrowserScreens(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace kelo
