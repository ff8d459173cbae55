#include "AppShell.h"

#include "WalkScript.h"

#include "app/AppDelegate.h"
#include "base/NavigationController.h"
#include "base/QtTranslations.h"
#include "base/Window.h"
#include "client/ZRWebClient.h"
#include "imagecache/RemoteImageCache.h"
#include "launch/ScreenMetrics.h"
#include "network/TransportStart.h"
#include "photos/DesktopImagePicker.h"
#include "photos/PhotoImageStore.h"
#include "records/ZRLoginResponse.h"
#include "store/ProjectUtilStore.h"
#include "widgets/MyStringCategory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace kelo {

namespace {
// QT_LOGGING_RULES="kelo.startup=true" prints where the start-up's time goes, from main().
Q_LOGGING_CATEGORY(lcStartup, "kelo.startup", QtWarningMsg)

QElapsedTimer &startupClock()
{
    static QElapsedTimer clock;
    return clock;
}

void startupMark(const char *what)
{
    qCDebug(lcStartup, "%7.1f ms  %s", startupClock().nsecsElapsed() / 1e6, what);
}

// The shared libraries and translation catalogs mapped into the process, by file name, from
// /proc/self/maps: with the start-up trace on, the first frame lists them, so what the start loads
// can be checked.
void startupLibraries()
{
    if (!lcStartup().isDebugEnabled())
        return;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    QStringList libraries;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0 || !(line.contains(".so") || line.endsWith(".qm")))
            continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(slash))).fileName();
        if (!libraries.contains(name))
            libraries << name;
    }
    for (const QString &name : libraries)
        qCDebug(lcStartup, "loaded at the first frame: %s", qPrintable(name));
}

QList<AppShell::WalkStep> &walkSteps()
{
    static QList<AppShell::WalkStep> steps;
    return steps;
}

// How long a step whose taps have ended still waits for its key texts (a reply on its way).
constexpr int kWalkLateReplyMs = 4000;

const char *const kRootQml = "qrc:/qt/qml/Kelo/Frame/Main.qml";

// An image that is one colour all over means nothing was drawn.
bool isBlank(const QImage &image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}
} // namespace

AppShell::AppShell() = default;
AppShell::~AppShell() = default;

void AppShell::prepareProcess()
{
    startupClock().start();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#FE791E");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
}

AppShell::Mode AppShell::modeFor(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--self-test")))
        return Mode::SelfTest;
    if (arguments.contains(QStringLiteral("--screenshots")))
        return Mode::Screenshots;
    if (arguments.contains(QStringLiteral("--first-frame")))
        return Mode::FirstFrame;
    return Mode::Interactive;
}

QQmlApplicationEngine *AppShell::engine() const
{
    return m_engine.get();
}
QQuickWindow *AppShell::window() const
{
    return m_window;
}

NavigationController *AppShell::shownStack()
{
    Window *window = AppDelegate::sharedWindow();
    if (!window || !window->rootViewController())
        return nullptr;
    auto *nav = qobject_cast<NavigationController *>(window->rootViewController());
    if (!nav) {
        nav = new NavigationController(window->rootViewController());
        window->setRootViewController(nav);
    }
    return nav;
}

void AppShell::pushOverShownStack(ViewController *screen)
{
    if (!screen)
        return;
    if (NavigationController *nav = shownStack()) {
        nav->pushViewController(screen, false);
        return;
    }
    if (Window *window = AppDelegate::sharedWindow())
        window->setRootViewController(new NavigationController(screen));
    else
        delete screen;
}

void AppShell::logInToDemo(std::function<void()> then, const QString &phone)
{
    if (const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo(); stu && stu->phone == phone) {
        then();
        return;
    }
    const QVariantMap params{{QStringLiteral("loginName"), phone},
                             {QStringLiteral("loginPassword"),
                              MyStringCategory::changeToStringToMd5String(QStringLiteral("123456"))}};
    ZRWebClient::loginWithParams(params, qApp, [then = std::move(then)](const ZRReply &reply) {
        if (const auto *login = reply.as<ZRLoginResponse>(); login && reply.code() == ZRCodeSuccess)
            ProjectUtil::saveLoginInfoWith(login->data);
        then();
    });
}

void AppShell::addWalkStep(const WalkStep &step)
{
    walkSteps().append(step);
}

void AppShell::clearWalkStepsForTesting()
{
    walkSteps().clear();
}

QStringList AppShell::visibleTexts(QQuickWindow *window)
{
    QStringList texts;
    for (QQuickItem *item : WalkScript::shownItems(window)) {
        for (const char *name : {"text", "placeholderText", "title"})
            if (const QString text = WalkScript::shownText(item, name); !text.isEmpty())
                texts << text;
        // A loaded picture counts by its file name, so a screen made of pictures has key texts too.
        const QVariant source = item->property("source");
        if (source.typeId() == QMetaType::QUrl && item->metaObject()->indexOfProperty("sourceSize") >= 0 &&
            item->property("status").toInt() == 1 /* Image.Ready */) {
            const QString file = source.toUrl().fileName();
            if (!file.isEmpty())
                texts << QStringLiteral("image:") + file;
        }
    }
    texts.removeDuplicates();
    return texts;
}

QStringList AppShell::missingKeyTexts(QQuickWindow *window, const QStringList &keyTexts)
{
    return missingKeyTexts(visibleTexts(window), keyTexts);
}

QStringList AppShell::missingKeyTexts(const QStringList &shownTexts, const QStringList &keyTexts)
{
    const QString shown = shownTexts.join(QLatin1Char('\n'));
    QStringList missing;
    for (const QString &key : keyTexts)
        if (!shown.contains(key))
            missing << key;
    return missing;
}

bool AppShell::load()
{
    // Chinese must never draw as boxes: the CJK font is a package dependency of the app.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);

    startupMark("application made");
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // A camera whose dialog cannot be made would end the app at "拍照": without its modules the
    // camera is off, as without the setting, and the log says why.
    const QStringList cameraMissing = DesktopImagePicker::findCameraModules(m_engine->importPathList());
    if (DesktopImagePicker::cameraSetting() && !cameraMissing.isEmpty())
        std::fprintf(stderr, "kelo: KELO_CAMERA is on, but the camera's dialog needs the QML modules %s: no camera\n",
                     qPrintable(cameraMissing.join(QStringLiteral(", "))));
    RemoteImageCache::install(m_engine.get());
    PhotoImageProvider::install(m_engine.get());
    m_engine->load(QUrl(QString::fromLatin1(kRootQml)));
    // Qt's formats follow the app's language before the first screen is made. Set only now: the
    // engine's first load installs Qt's catalog for the default locale, and Qt's catalogs load with
    // the first of its dialogs (the camera's, QtTranslations.h), which the first frame never shows.
    qttranslations::useAppLocale();
    startupMark("window loaded");
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    // On the desktop the phone's screen is the window.
    auto follow = [this] { ScreenMetrics::setScreenSize(m_window->width(), m_window->height()); };
    follow();
    connect(m_window, &QQuickWindow::widthChanged, this, follow);
    connect(m_window, &QQuickWindow::heightChanged, this, follow);
    connect(m_window, &QQuickWindow::frameSwapped, this, &AppShell::warmUp, Qt::SingleShotConnection);
    // The requests the start asks for go once the first frame is drawn (see TransportStart.h), on
    // the next turn, so that opening the transport never comes before what that frame shows.
    connect(
        m_window, &QQuickWindow::frameSwapped, this,
        [this] { QTimer::singleShot(0, this, [] { transport::openStarts(); }); }, Qt::SingleShotConnection);
    return true;
}

void AppShell::warmUp()
{
    if (m_warmedUp)
        return;
    m_warmedUp = true;
    // The first screens need no Qt Quick Controls; most later ones do. Compiling one small file that
    // imports it (and the Material style) loads the module in the background, so the first tap on
    // such a screen does not wait for it.
    QTimer::singleShot(0, this, [this] {
        // The engine owns it: it goes with the engine.
        new QQmlComponent(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Kelo/Frame/widgets/WhiteSpinner.qml")),
                          QQmlComponent::Asynchronous, m_engine.get());
        startupMark("warm-up started");
    });
}

QStringList AppShell::compileAllQml()
{
    QStringList errors;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QDirIterator it(QStringLiteral(":/qt/qml/Kelo"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        if (component.isError())
            errors << component.errorString();
    }
    return errors;
}

int AppShell::run(const QStringList &arguments)
{
    const Mode mode = modeFor(arguments);
    const int shotsIndex = arguments.indexOf(QStringLiteral("--screenshots"));
    if (mode == Mode::Screenshots && shotsIndex + 1 >= arguments.size()) {
        std::fprintf(stderr, "kelo: --screenshots needs a folder\n");
        return 2;
    }
    // The window is made (hidden) before the start-up runs, so the first screen chooses its images
    // by the window's size; it is shown once that screen is in, so the first frame draws it.
    transport::holdStartsUntilFirstFrame();
    if (!load()) {
        transport::openStarts();
        std::fprintf(stderr, "kelo: the root screen failed to load\n");
        return 1;
    }
    if (m_startup)
        m_startup(mode);
    startupMark("start-up ran");
    switch (mode) {
    case Mode::SelfTest:
        return selfTest();
    case Mode::Screenshots:
        return screenshots(arguments.at(shotsIndex + 1));
    case Mode::FirstFrame:
        return firstFrame();
    case Mode::Interactive:
        break;
    }
    m_window->show();
    return QGuiApplication::exec();
}

int AppShell::selfTest()
{
    const QStringList errors = compileAllQml();
    for (const QString &e : errors)
        std::fprintf(stderr, "kelo: %s\n", qPrintable(e));
    if (!errors.isEmpty())
        return 1;
    bool rendered = false;
    QObject::connect(m_window, &QQuickWindow::frameSwapped, this, [&rendered] {
        rendered = true;
        QGuiApplication::quit();
    });
    QTimer::singleShot(20000, qApp, &QGuiApplication::quit);
    m_window->show();
    QGuiApplication::exec();
    if (!rendered)
        std::fprintf(stderr, "kelo: no frame was rendered\n");
    return rendered ? 0 : 1;
}

int AppShell::firstFrame()
{
    bool rendered = false;
    QObject::connect(m_window, &QQuickWindow::frameSwapped, this, [&rendered] {
        if (rendered)
            return;
        rendered = true;
        startupMark("first frame");
        startupLibraries();
        std::printf("first-frame\n");
        std::fflush(stdout);
        QGuiApplication::quit();
    });
    QTimer::singleShot(20000, qApp, &QGuiApplication::quit);
    m_window->show();
    QGuiApplication::exec();
    return rendered ? 0 : 1;
}

int AppShell::screenshots(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "kelo: cannot create %s\n", qPrintable(dir));
        return 2;
    }
    m_window->show();
    QList<WalkStep> steps = walkSteps();
    if (steps.isEmpty())
        steps.append({QStringLiteral("00-start"), nullptr, 800, {QStringLiteral("青禾兼职")}});

    int failures = 0;
    int index = 0;
    std::function<void()> next;
    next = [&] {
        if (index >= steps.size()) {
            QGuiApplication::quit();
            return;
        }
        const WalkStep step = steps.at(index++);
        if (step.prepare)
            step.prepare(*this);
        // A step is judged on one look: the picture and the texts it shows are taken in the same
        // turn, so nothing that shows only for a moment (a toast) can go between them.
        struct Look {
            QImage image;
            QStringList texts;
        };
        const auto look = [this] { return Look{m_window->grabWindow(), visibleTexts(m_window)}; };
        const auto take = [&, step](const Look &seen) {
            const QImage &image = seen.image;
            const QString file = QDir(dir).filePath(step.name + QStringLiteral(".png"));
            if (isBlank(image) || !image.save(file)) {
                std::fprintf(stderr, "kelo: screenshot %s is blank or could not be saved\n",
                             qPrintable(step.name));
                ++failures;
            }
            // What the step showed, beside its picture, to read when a key text is missing.
            QSaveFile shown(QDir(dir).filePath(step.name + QStringLiteral(".txt")));
            if (shown.open(QIODevice::WriteOnly)) {
                shown.write(seen.texts.join(QLatin1Char('\n')).toUtf8() + '\n');
                shown.commit();
            }
            // A step without key texts is only reported: every step should name what it must show.
            if (step.keyTexts.isEmpty())
                std::fprintf(stderr, "kelo: walk step %s names no key texts (not checked)\n", qPrintable(step.name));
            const QStringList missing = missingKeyTexts(seen.texts, step.keyTexts);
            if (!missing.isEmpty()) {
                std::fprintf(stderr, "kelo: walk step %s does not show: %s\n", qPrintable(step.name),
                             qPrintable(missing.join(QStringLiteral(" | "))));
                ++failures;
            }
            if (step.after)
                step.after();
            next();
        };
        if (!step.takeWhenShown) {
            // Taken after settleMs, once its key texts show. What has not come by then (a reply or a
            // picture on its way, on a busy machine) gets as long as a tapped step's late reply, and
            // is taken as soon as it shows: a step is checked for what it shows, not for how fast.
            QTimer::singleShot(step.settleMs, qApp, [this, step, look, take] {
                auto *poll = new QTimer(qApp);
                poll->setInterval(100);
                auto waited = std::make_shared<int>(0);
                const auto takeOnceShown = [this, poll, waited, step, look, take] {
                    if (*waited < kWalkLateReplyMs * walkPatience
                        && !missingKeyTexts(m_window, step.keyTexts).isEmpty()) {
                        *waited += poll->interval();
                        return;
                    }
                    poll->stop();
                    poll->deleteLater();
                    take(look());
                };
                QObject::connect(poll, &QTimer::timeout, qApp, takeOnceShown);
                poll->start();
                takeOnceShown();
            });
            return;
        }
        // Polled; once the step's taps have ended and its key texts show, a moment more lets their
        // images and layout settle. Without them it gets a while for late replies.
        auto *poll = new QTimer(qApp);
        poll->setInterval(100);
        auto waited = std::make_shared<int>(0);
        auto idle = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, qApp, [this, poll, waited, idle, step, look, take] {
            *waited += poll->interval();
            const bool running = WalkScript::isRunning();
            // Taps that stopped short (a screen did not come) leave nothing to wait for.
            const int lateMs = kWalkLateReplyMs * walkPatience;
            *idle = running ? 0 : WalkScript::stoppedShort() ? lateMs : *idle + poll->interval();
            const bool shown = !running && missingKeyTexts(m_window, step.keyTexts).isEmpty();
            if (*waited < step.settleMs * walkPatience && !shown && (running || *idle < lateMs))
                return;
            poll->stop();
            poll->deleteLater();
            Look seen = look();
            if (!shown || !missingKeyTexts(seen.texts, step.keyTexts).isEmpty()) {
                take(seen);
                return;
            }
            // A moment more lets images and layout settle; if what showed has gone by then (a
            // toast's time is up), the look that found it is the step's.
            QTimer::singleShot(250, qApp, [step, look, take, seen] {
                Look later = look();
                take(missingKeyTexts(later.texts, step.keyTexts).isEmpty() ? later : seen);
            });
        });
        poll->start();
    };
    QTimer::singleShot(0, qApp, next);
    QGuiApplication::exec();
    std::printf("screenshots: %s\n", qPrintable(QDir(dir).absolutePath()));
    return failures == 0 ? 0 : 1;
}

} // namespace kelo
