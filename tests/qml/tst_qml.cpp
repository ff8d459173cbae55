#include "QuickSupport.h"
#include "ThreadsAtExit.h"
#include "UserFolders.h"
#include "photos/PhotoImageStore.h"

#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

// Typing through an input method, which a QML test cannot do with its own key events.
class InputMethodKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void compose(QQuickItem *input, const QString &composing, const QString &committed)
    {
        kelo::test::composeInto(input, composing, committed);
    }
    // A commit that replaces `length` units from `start` (relative to the cursor), as an input
    // method's correction or its space key over a suggestion does.
    Q_INVOKABLE void commitReplacing(QQuickItem *input, const QString &committed, int start, int length)
    {
        QInputMethodEvent commit;
        commit.setCommitString(committed, start, length);
        QCoreApplication::sendEvent(input, &commit);
    }
};

// Gives each test engine what the app's engine has: the decoded photos of the photo browser.
class KeloQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        kelo::PhotoImageProvider::install(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("inputMethodKeys"), new InputMethodKeys(engine));
    }
};

// QUICK_TEST_MAIN_WITH_SETUP, in user folders of the process's own, with no thread left at exit.
int main(int argc, char **argv)
{
    kelo::test::checkThreadsAtExit();
    const kelo::test::UserFolders folders;
    QTEST_SET_MAIN_SOURCE_PATH
    KeloQmlSetup setup;
    return quick_test_main_with_setup(argc, argv, "kelo_qml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_qml.moc"
