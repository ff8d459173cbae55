#include "AppShell.h"

#include "imagecache/RemoteImageCache.h"
#include "launch/ScreenMetrics.h"
#include "photos/PhotoImageStore.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace kelo {

namespace {
QList<AppShell::WalkStep> &walkSteps()
{
    static QList<AppShell::WalkStep> steps;
    return steps;
}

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
    QQuickStyle::setStyle(QStringLiteral("Material"));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#FE791E");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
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

void AppShell::addWalkStep(const WalkStep &step)
{
    walkSteps().append(step);
}

bool AppShell::load()
{
    // Chinese must never draw as boxes: the CJK font is a package dependency of the app.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    RemoteImageCache::install(m_engine.get());
    PhotoImageProvider::install(m_engine.get());
    m_engine->load(QUrl(QString::fromLatin1(kRootQml)));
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
    return true;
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
    if (m_startup)
        m_startup(mode);
    if (!load()) {
        std::fprintf(stderr, "kelo: the root screen failed to load\n");
        return 1;
    }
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
        steps.append({QStringLiteral("00-start"), nullptr, 800});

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
        QTimer::singleShot(step.settleMs, qApp, [&, step] {
            const QImage image = m_window->grabWindow();
            const QString file = QDir(dir).filePath(step.name + QStringLiteral(".png"));
            if (isBlank(image) || !image.save(file)) {
                std::fprintf(stderr, "kelo: screenshot %s is blank or could not be saved\n",
                             qPrintable(step.name));
                ++failures;
            }
            next();
        });
    };
    QTimer::singleShot(0, qApp, next);
    QGuiApplication::exec();
    std::printf("screenshots: %s\n", qPrintable(QDir(dir).absolutePath()));
    return failures == 0 ? 0 : 1;
}

} // namespace kelo
