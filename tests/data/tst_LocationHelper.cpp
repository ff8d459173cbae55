// The one-shot location helper over scripted location services (and once over the machine's own
// stand-in with a configured coordinate).
#include "AppContext.h"
#include "location/DeviceLocationProvider.h"
#include "location/LocationHelper.h"
#include "location/ScriptedLocationProvider.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct Outcomes {
    QList<QGeoPositionInfo> successes;
    QList<kelo::LocationError> failures;
    LocationHelper::SuccessBlock success() { return [this](const QGeoPositionInfo &p) { successes.append(p); }; }
    LocationHelper::FailBlock fail() { return [this](const kelo::LocationError &e) { failures.append(e); }; }
    int total() const { return int(successes.size() + failures.size()); }
};

} // namespace

class TestLocationHelper : public QObject {
    Q_OBJECT
    std::unique_ptr<kelo::ScriptedLocationProvider> m_provider;

    kelo::ScriptedLocationSource *source(int i = 0) { return m_provider->sources.value(i); }

private slots:
    void init()
    {
        m_provider = std::make_unique<kelo::ScriptedLocationProvider>();
        kelo::AppContext::setService(QStringLiteral("kelo::LocationProvider"), m_provider.get());
    }

    void cleanup()
    {
        LocationHelper::setServicesOffAlertHandler(nullptr);
        kelo::AppContext::reset();
        m_provider.reset();
    }

    void servicesOffFailsAtOnceWithTheAlert()
    {
        m_provider->servicesEnabled = false;
        QStringList alerts;
        LocationHelper::setServicesOffAlertHandler([&](const QString &message) { alerts << message; });
        std::unique_ptr<LocationHelper> helper = LocationHelper::shareHelper();
        QSignalSpy alertSignal(helper.get(), &LocationHelper::servicesOffAlertRequested);
        Outcomes outcomes;
        helper->startLocation(outcomes.success(), outcomes.fail());

        QCOMPARE(outcomes.failures.size(), 1); // before startLocation returned
        QCOMPARE(outcomes.failures[0].domain, QString("未开启定位服务"));
        QCOMPARE(outcomes.failures[0].code, 210);
        QCOMPARE(outcomes.failures[0].info, QString("未开启定位服务"));
        const QString message = "请在系统设置中开启定位服务\n(设置>隐私>定位服务>开启青禾兼职";
        QCOMPARE(alerts, QStringList{message});
        QCOMPARE(alertSignal.size(), 1);
        QCOMPARE(m_provider->totalStarts, 0);
        QTest::qWait(20);
        QCOMPARE(outcomes.total(), 1);

        // Without a failure callback: no crash, the alert still goes out.
        helper->startLocation(outcomes.success());
        QCOMPARE(alerts.size(), 2);
        QCOMPARE(outcomes.total(), 1);
    }

    void firstPositionSucceedsOnceAndStops()
    {
        std::unique_ptr<LocationHelper> helper = LocationHelper::shareHelper();
        helper->setTimeoutMs(100);
        Outcomes outcomes;
        helper->startLocation(outcomes.success(), outcomes.fail());
        QVERIFY(helper->isLocating());
        QCOMPARE(outcomes.total(), 0);
        QVERIFY(source()->isActive());

        source()->sendPosition(QGeoCoordinate(31.86, 117.28));
        source()->sendPosition(QGeoCoordinate(39.90, 116.40));
        QCOMPARE(outcomes.successes.size(), 1);
        QCOMPARE(outcomes.successes[0].coordinate(), QGeoCoordinate(31.86, 117.28));
        QCOMPARE(helper->location().coordinate(), QGeoCoordinate(31.86, 117.28));
        QVERIFY(!source()->isActive());
        QCOMPARE(source()->stops, 1);
        QVERIFY(!helper->isLocating());

        QTest::qWait(200); // past the time-out: it must not fail the finished request
        QCOMPARE(outcomes.total(), 1);

        // A new request on the same helper starts the service again.
        helper->startLocation(outcomes.success(), outcomes.fail());
        QCOMPARE(source()->starts, 2);
        source()->sendPosition(QGeoCoordinate(30.0, 120.0));
        QCOMPARE(outcomes.successes.size(), 2);
    }

    void noPositionWithinTheBoundFailsOnce()
    {
        std::unique_ptr<LocationHelper> helper = LocationHelper::shareHelper();
        helper->setTimeoutMs(50);
        Outcomes outcomes;
        helper->startLocation(outcomes.success(), outcomes.fail());
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.failures.size(), 1, 2000);
        QCOMPARE(outcomes.failures[0], LocationHelper::timeoutError());
        QVERIFY(!source()->isActive());
        source()->sendPosition(QGeoCoordinate(31.86, 117.28)); // too late
        QCOMPARE(outcomes.total(), 1);
        QVERIFY(!helper->location().isValid());
    }

    void serviceFailureFailsOnce()
    {
        std::unique_ptr<LocationHelper> helper = LocationHelper::shareHelper();
        Outcomes outcomes;
        helper->startLocation(outcomes.success(), outcomes.fail());
        const kelo::LocationError denied{"kCLErrorDomain", 1, "denied"};
        source()->sendFailure(denied);
        source()->sendFailure(denied);
        source()->sendPosition(QGeoCoordinate(31.86, 117.28));
        QCOMPARE(outcomes.failures, QList<kelo::LocationError>{denied});
        QCOMPARE(outcomes.total(), 1);
        QVERIFY(!source()->isActive());

        // A failure with no failure callback is simply the end of the request.
        Outcomes second;
        helper->startLocation(second.success());
        source()->sendFailure(denied);
        QCOMPARE(second.total(), 0);
        QVERIFY(!helper->isLocating());
    }

    void goingAwayStopsTheServiceAndReportsNothing()
    {
        Outcomes outcomes;
        std::unique_ptr<LocationHelper> helper = LocationHelper::shareHelper();
        QVERIFY(helper != LocationHelper::shareHelper()); // a new helper each time
        helper->setTimeoutMs(30);
        helper->startLocation(outcomes.success(), outcomes.fail());
        helper.reset();
        QCOMPARE(m_provider->totalStops, 1);
        QVERIFY(source() == nullptr); // the service went with its helper
        QTest::qWait(80);
        QCOMPARE(outcomes.total(), 0);

        // A callback may delete the helper that calls it; callers that want only the coordinate get it.
        auto *second = new LocationHelper;
        QGeoCoordinate got;
        second->startLocation([&](const QGeoCoordinate &c) {
            got = c;
            delete second;
        });
        source(1)->sendPosition(QGeoCoordinate(31.86, 117.28));
        QCOMPARE(got, QGeoCoordinate(31.86, 117.28));
        QCOMPARE(m_provider->totalStops, 2);
    }

    void machineStandInAnswersWithItsConfiguredCoordinate()
    {
        kelo::DeviceLocationProvider device;
        device.setUsesPositioning(false);
        device.setConfiguredCoordinate(QGeoCoordinate(31.8206, 117.2272));
        kelo::AppContext::setService(QStringLiteral("kelo::LocationProvider"), &device);
        LocationHelper helper;
        Outcomes outcomes;
        helper.startLocation(outcomes.success(), outcomes.fail());
        QCOMPARE(outcomes.total(), 0);
        QTRY_COMPARE(outcomes.successes.size(), 1);
        QCOMPARE(outcomes.successes[0].coordinate(), QGeoCoordinate(31.8206, 117.2272));
        QTest::qWait(20);
        QCOMPARE(outcomes.total(), 1);

        device.setLocationServicesEnabled(false);
        helper.startLocation(outcomes.success(), outcomes.fail());
        QCOMPARE(outcomes.failures.size(), 1);
        kelo::AppContext::setService(QStringLiteral("kelo::LocationProvider"), nullptr);
    }

    void environmentConfiguresTheMachineStandIn()
    {
        qputenv("KELO_LOCATION", "off");
        QVERIFY(!kelo::DeviceLocationProvider().locationServicesEnabled());
        qputenv("KELO_LOCATION", "39.9042, 116.4074");
        kelo::DeviceLocationProvider configured;
        QVERIFY(configured.locationServicesEnabled());
        QVERIFY(!configured.usesPositioning());
        QCOMPARE(configured.configuredCoordinate(), QGeoCoordinate(39.9042, 116.4074));
        qunsetenv("KELO_LOCATION");
        QVERIFY(kelo::DeviceLocationProvider().usesPositioning());
    }
};

QTEST_GUILESS_MAIN(TestLocationHelper)
#include "tst_LocationHelper.moc"
