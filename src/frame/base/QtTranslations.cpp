#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kelo::qttranslations {

namespace {

// Texts of Qt Quick's dialogs (their QML files are the contexts) that Qt's catalogs do not carry.
// A type of its own (Q_OBJECT), so that finding one among the application's translators finds
// this one, not any translator.
class DialogTexts : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const struct {
            const char *context;
            const char *source;
            const char *text;
        } kTexts[] = {
            {"FileDialog", "Filter", "筛选"},
            {"FileDialog", "File name", "文件名"},
        };
        for (const auto &entry : kTexts)
            if (qstrcmp(context, entry.context) == 0 && qstrcmp(sourceText, entry.source) == 0)
                return QString::fromUtf8(entry.text);
        return {};
    }
};

} // namespace

QLocale localeFor(const QLocale &device)
{
    if (device.language() == QLocale::Chinese && device.script() == QLocale::TraditionalHanScript)
        return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
}

void useAppLocale()
{
    QLocale::setDefault(localeFor(QLocale::system()));
}

void install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<DialogTexts *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    const QLocale locale = localeFor(QLocale::system());
    QLocale::setDefault(locale);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The translators go with the application object.
    for (const char *catalog : {"qtbase", "qtdeclarative"}) {
        auto *translator = new QTranslator(app);
        if (translator->load(locale, QString::fromLatin1(catalog), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    QCoreApplication::installTranslator(new DialogTexts(app));
}

} // namespace kelo::qttranslations

#include "QtTranslations.moc"
