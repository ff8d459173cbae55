// Qt's own texts in the app's language: the locale they take for each device language, and the
// app, once loaded, finding Qt's catalogs and the texts of Qt's dialogs that those leave out.
#include "TestSupport.h"

#include "AppContext.h"
#include "AppShell.h"
#include "app/AppDelegate.h"
#include "base/QtTranslations.h"
#include "photos/CameraPopup.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kelo;

class tst_QtTranslations : public QObject {
    Q_OBJECT

private slots:
    // The app's texts are Chinese whatever the device speaks: Qt's follow the device's Chinese, in
    // its script, and are simplified Chinese otherwise.
    void localeForTheDevice_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mainland") << "zh_CN" << "zh_CN";
        QTest::newRow("Singapore, simplified") << "zh_SG" << "zh_CN";
        QTest::newRow("Taiwan") << "zh_TW" << "zh_TW";
        QTest::newRow("Hong Kong, traditional") << "zh_HK" << "zh_TW";
        QTest::newRow("traditional script named") << "zh_Hant_CN" << "zh_TW";
        QTest::newRow("English") << "en_US" << "zh_CN";
        QTest::newRow("Japanese") << "ja_JP" << "zh_CN";
        QTest::newRow("C") << "C" << "zh_CN";
    }
    void localeForTheDevice()
    {
        QFETCH(QString, device);
        QFETCH(QString, expected);
        QCOMPARE(qttranslations::localeFor(QLocale(device)).name(), expected);
    }

    // The app, as it loads, puts Qt's formats into that locale (the tests run in the C locale, so
    // simplified Chinese) but reads no catalog: its first frame shows none of Qt's texts. The
    // camera, Qt's one dialog in the app, loads them as it is made: the buttons of Qt's dialogs
    // from Qt's catalogs, the labels those leave in English from the app. Loading again adds nothing.
    void qtsTextsComeWithTheCamerasDialog()
    {
        QTemporaryDir dir;
        AppContext::setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        AppContext::setDataDir(dir.path());
        const auto reset = qScopeGuard([] { AppContext::reset(); });
        AppDelegate app;
        // A translator of another kind already there does not stand for the app's.
        new QTranslator(QCoreApplication::instance());
        const int before = QCoreApplication::instance()->findChildren<QTranslator *>().size();
        {
            AppShell shell;
            QCOMPARE(shell.run({QStringLiteral("kelo"), QStringLiteral("--first-frame")}), 0);
        }
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), before);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

        {
            CameraPopup camera([](const QImage &, bool) {});
        }
        const QList<std::pair<const char *, const char *>> texts{
            {"QPlatformTheme", "Cancel"}, {"QPlatformTheme", "Open"}, {"FileDialog", "Filter"}, {"FileDialog", "File name"}};
        for (const auto &[context, source] : texts) {
            const QString text = QCoreApplication::translate(context, source);
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))), qPrintable(text));
        }
        const int translators = QCoreApplication::instance()->findChildren<QTranslator *>().size();
        QVERIFY(translators >= before + 3);
        qttranslations::install();
        {
            CameraPopup camera([](const QImage &, bool) {});
        }
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), translators);
    }
};

QTEST_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
