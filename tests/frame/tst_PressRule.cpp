// The window's rule for presses, on a small scene of its own: a press is dropped only when it
// repeats a press that acted (the same pointer, within the double-click interval, on the same
// target or within the double-tap distance of it); every other press acts at once, however soon it
// follows. A dropped press does not make the next one a double click, and a press on a moving list
// stops it and does nothing else. Every press is a window-system event stamped with its own time.
#include "NetworkActivity.h"
#include "QuickSupport.h"
#include "base/PressClock.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <memory>

using namespace kelo;

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

// Two buttons side by side, two cells that touch, a button that brings a layer over the window
// (with a button where the finger was and one beside it), a button that brings a text field where
// the finger was, and a long list whose rows open on a tap.
const QByteArray kScene = R"(
Item {
    id: scene
    objectName: "scene"
    anchors.fill: parent
    property int a: 0
    property int b: 0
    property int c1: 0
    property int c2: 0
    property int under: 0
    property int beside: 0
    property int opened: 0
    property bool layerShown: false
    property bool fieldShown: false
    Rectangle { x: 20; y: 20; width: 80; height: 40; TapArea { onTapped: scene.a++ } }
    Rectangle { x: 120; y: 20; width: 80; height: 40; TapArea { onTapped: scene.b++ } }
    Rectangle { x: 20; y: 80; width: 80; height: 40; TapArea { onTapped: scene.c1++ } }
    Rectangle { x: 100; y: 80; width: 80; height: 40; TapArea { onTapped: scene.c2++ } }
    Rectangle { x: 20; y: 140; width: 80; height: 40; TapArea { onTapped: scene.layerShown = true } }
    Rectangle { x: 220; y: 20; width: 140; height: 40; TapArea { onTapped: scene.fieldShown = true } }
    TextInput {
        objectName: "field"
        visible: scene.fieldShown
        x: 220; y: 20; width: 140; height: 40
        selectByMouse: true
        text: "hello world"
    }
    ListView {
        objectName: "list"
        x: 0; y: 240; width: parent.width; height: 420
        clip: true
        // A slow end to a flick: its last slow stretch lasts some 300 ms, so a slow machine still
        // finds it before the list stops.
        flickDeceleration: 300
        model: 400
        delegate: Rectangle {
            width: ListView.view.width
            height: 50
            border.color: "#ccc"
            TapHandler { onTapped: scene.opened++ }
        }
    }
    Rectangle {
        visible: scene.layerShown
        anchors.fill: parent
        color: "#40000000"
        TapArea {}
        Rectangle { x: 20; y: 140; width: 80; height: 40; TapArea { onTapped: scene.under++ } }
        Rectangle { x: 220; y: 300; width: 80; height: 40; TapArea { onTapped: scene.beside++ } }
    }
}
)";

using Counts = QMap<QString, int>;

} // namespace

class tst_PressRule : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
    int m_start = 0; // the event time of the stream under way

    // A stream of events starts past every event sent before, so nothing pairs with them.
    void startStream() { m_start = QTest::lastMouseTimestamp + 2 * QTest::mouseDoubleClickInterval; }
    void send(QEvent::Type type, QPoint at, int ms)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        qt_handleMouseEvent(m_window, QPointF(at), m_window->mapToGlobal(QPointF(at)), held,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
                            m_start + ms);
        QCoreApplication::processEvents();
        QTest::lastMouseTimestamp = m_start + ms;
    }
    void tap(QPoint at, int ms)
    {
        send(QEvent::MouseButtonPress, at, ms);
        send(QEvent::MouseButtonRelease, at, ms);
    }
    // A finger pushed up the list from `y` by `distance` over 60 ms and lifted while moving.
    void flickUp(int y, int distance)
    {
        const QPoint from(180, y);
        send(QEvent::MouseButtonPress, from, 0);
        for (int step = 1; step <= 6; ++step)
            send(QEvent::MouseMove, from - QPoint(0, distance * step / 6), 10 * step);
        send(QEvent::MouseButtonRelease, from - QPoint(0, distance), 60);
    }

    int count(const char *name) const { return m_scene->property(name).toInt(); }
    QQuickItem *list() const { return test::findItem(m_scene, QStringLiteral("list")); }

private slots:
    void init()
    {
        PressClock::start();
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = test::loadInWindow(*m_engine, "Kelo.Frame", kScene);
        QVERIFY(m_window);
        m_scene = test::findItem(m_window->contentItem(), QStringLiteral("scene"));
        QVERIFY(m_scene);
        QVERIFY(QGuiApplication::styleHints()->mouseDoubleClickInterval() > 300);
    }

    void cleanup()
    {
        m_engine.reset();
        m_window = nullptr;
    }

    void repeats_data()
    {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<Counts>("expected");
        const int past = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
        const QPoint a(60, 40), b(160, 40), opener(60, 160), beside(260, 320);
        QTest::newRow("neighbouring buttons, 150 ms") << a << b << 150 << Counts{{"a", 1}, {"b", 1}};
        QTest::newRow("neighbouring buttons, 60 ms") << a << b << 60 << Counts{{"a", 1}, {"b", 1}};
        QTest::newRow("one button, 150 ms") << a << a << 150 << Counts{{"a", 1}, {"b", 0}};
        QTest::newRow("one button, its other end, 150 ms")
            << QPoint(24, 24) << QPoint(96, 56) << 150 << Counts{{"a", 1}};
        QTest::newRow("one button, past the interval") << a << a << past << Counts{{"a", 2}};
        // The platform's own double click: another target within the double-tap distance.
        QTest::newRow("touching cells, within the double-tap distance")
            << QPoint(98, 100) << QPoint(101, 100) << 150 << Counts{{"c1", 1}, {"c2", 0}};
        QTest::newRow("touching cells, past the double-tap distance")
            << QPoint(90, 100) << QPoint(110, 100) << 150 << Counts{{"c1", 1}, {"c2", 1}};
        // What the first tap brought does not widen the rule, nor take the repeat.
        QTest::newRow("the layer it opened, same place") << opener << opener << 150 << Counts{{"under", 0}};
        QTest::newRow("the layer it opened, elsewhere") << opener << beside << 150 << Counts{{"beside", 1}};
    }

    void repeats()
    {
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(int, gapMs);
        QFETCH(Counts, expected);
        startStream();
        tap(first, 0);
        tap(second, gapMs);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(count(qPrintable(it.key())) == it.value(),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(count(qPrintable(it.key())))));
    }

    // A tap on what brings a field there, a tap on nothing elsewhere, the first's repeat (dropped),
    // and a tap on the field past the interval of the first: a tap of its own, and no double click
    // with the dropped one, which Qt alone would pair it with. The field takes the focus with no
    // word selected, and the keys typed next.
    void droppedPressMakesNoDoubleClick()
    {
        const QPoint at(290, 40);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        startStream();
        tap(at, 0);
        tap(QPoint(300, 200), 100);
        tap(at, 200);
        QVERIFY(m_scene->property("fieldShown").toBool());
        QQuickItem *field = test::findItem(m_scene, QStringLiteral("field"));
        QVERIFY(field);
        tap(at, interval + 50);
        QVERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("selectedText").toString(), QString());
        for (const char key : {'x', 'y'})
            QTest::keyClick(m_window, key);
        QVERIFY2(field->property("text").toString().contains(QLatin1String("xy")),
                 qPrintable(field->property("text").toString()));
        QVERIFY(field->property("text").toString().contains(QLatin1String("hello")));
    }

    void tapOnMovingList_data()
    {
        QTest::addColumn<bool>("loadsPage");
        QTest::newRow("a flick") << false;
        QTest::newRow("a flick that loads the next page") << true;
    }

    // A tap 150 ms after a flick lands on a row of the moving list: the list stops where it is and
    // the row does not open. A request the flick began (the next page) does not make the flick's
    // press one that acted, so the tap is not taken for its repeat either.
    void tapOnMovingList()
    {
        QFETCH(bool, loadsPage);
        QQuickItem *view = list();
        QVERIFY(view);
        startStream();
        flickUp(600, 60);
        QVERIFY(view->property("flicking").toBool());
        if (loadsPage) {
            QObject page; // what the list asks for as it nears its end
            NetworkActivity::instance()->began(&page);
        }
        // Late in the flick, where the list no longer grabs a press of its own accord.
        QVERIFY(QTest::qWaitFor([&] {
            return qAbs(view->property("verticalVelocity").toReal()) < 90 || !view->property("moving").toBool();
        }));
        QVERIFY2(view->property("moving").toBool(), "the flick ended before the tap");
        tap(QPoint(180, 500), 210);
        // Stopped by the press itself: a flick left alone would still be on its way.
        QVERIFY(!view->property("moving").toBool());
        QCOMPARE(view->property("verticalVelocity").toReal(), 0.0);
        QCOMPARE(count("opened"), 0);
        // The list at rest: the next tap opens its row.
        tap(QPoint(180, 500), 210 + QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QCOMPARE(count("opened"), 1);
    }

    // What the stop must leave alone: a finger that caught the moving list and moves on drags it
    // from there, as a student flicks a long list again and again; it still opens nothing.
    void dragOnMovingListDragsIt()
    {
        QQuickItem *view = list();
        QVERIFY(view);
        startStream();
        flickUp(600, 60);
        QVERIFY(QTest::qWaitFor([&] {
            return qAbs(view->property("verticalVelocity").toReal()) < 90 || !view->property("moving").toBool();
        }));
        QVERIFY2(view->property("moving").toBool(), "the flick ended before the drag");
        const QPoint from(180, 500);
        send(QEvent::MouseButtonPress, from, 210);
        const qreal caughtAt = view->property("contentY").toReal();
        for (int step = 1; step <= 8; ++step)
            send(QEvent::MouseMove, from - QPoint(0, 25 * step), 210 + 40 * step);
        const qreal draggedTo = view->property("contentY").toReal();
        QVERIFY2(draggedTo > caughtAt + 100, qPrintable(QStringLiteral("caught at %1, dragged to %2").arg(caughtAt).arg(draggedTo)));
        send(QEvent::MouseButtonRelease, from - QPoint(0, 200), 210 + 40 * 8);
        QCOMPARE(count("opened"), 0);
    }
};

QTEST_MAIN(tst_PressRule)
#include "tst_PressRule.moc"
