#include "photos/PhotoImageStore.h"

#include <QQmlEngine>
#include <QtQuickTest>

// Gives each test engine what the app's engine has: the decoded photos of the photo browser.
class KeloQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { kelo::PhotoImageProvider::install(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kelo_qml, KeloQmlSetup)

#include "tst_qml.moc"
