// The settings store on a real INI file in a temporary folder: defaults, the login record and
// current city archives, what logout keeps, a restart, the owner-only file and image addresses.
#include "AppContext.h"
#include "core/RecordMapper.h"
#include "store/ProjectUtilStore.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

using kelo::AppContext;

namespace {

ZRLoginData sampleLogin()
{
    ZRLoginData login;
    ZRStudentInfo &s = login.stu;
    s.id = 10086;
    s.loginName = QStringLiteral("小禾同学");
    s.loginPassword = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
    s.regTime = 1693540800;
    s.regSource = QStringLiteral("ios");
    s.regIp = QStringLiteral("117.64.12.8");
    s.lastTime = 1718802300;
    s.lastIp = QStringLiteral("117.64.12.9");
    s.isResume = 1;
    s.isBank = 1;
    s.name = QStringLiteral("李晓禾");
    s.namepy = QStringLiteral("lixiaohe");
    s.photo = QStringLiteral("/upload/stu/photo/10086.jpg");
    s.photoscale = QStringLiteral("/upload/stu/photo/10086_s.jpg");
    s.sex = 2;
    s.birthday = QStringLiteral("2002-05-18");
    s.description = QStringLiteral("性格开朗，\n做事认真 = 负责; [ok]");
    s.grade = 3;
    s.cityId = 126;
    s.schoolId = 3402;
    s.school = QStringLiteral("安徽大学");
    s.major = QStringLiteral("汉语言文学");
    s.height = 165;
    s.weight = 50;
    s.phone = QStringLiteral("13856012345");
    s.email = QStringLiteral("xiaohe@example.com");
    s.qq = QStringLiteral("925467381");
    s.checkin = 1;
    s.score = 120;
    s.rate = 5;
    s.qrcode = 1;
    s.recommcode = QStringLiteral("KL8806");
    login.token = QStringLiteral("c2b1f0e4a7d94e0f8a3b6d5c9e2f1a70");
    login.ispwd = 1;
    return login;
}

ZRLoginData withoutPassword(ZRLoginData login)
{
    login.stu.loginPassword = QString();
    return login;
}

ZRCityInfo sampleCity()
{
    ZRCityInfo city;
    city.id = 1;
    city.name = QStringLiteral("北京市");
    city.letter = QStringLiteral("B");
    city.parentId = 0;
    city.level = 2;
    city.ename = QStringLiteral("beijing");
    city.isExpress = 1;
    city.lon = 117.2830421; // the device's own coordinate, not the city's
    city.lat = 31.8611942;
    return city;
}

} // namespace

class tst_SettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultsWithNothingStored();
    void loginRecordRoundTrip();
    void saveStuInfoReplacesOnlyTheStudent();
    void lateLoginStoredOnlyWithoutANewerOne();
    void emptyRecordsStoreNothing();
    void deleteLoginInfoKeepsTheRest();
    void restartReadsTheSameValues();
    void fileIsOwnerOnlyAndHoldsNoPassword();
    void flagsAndUnknownKeys();
    void everyKeyIsStoredUnderItsName();
    void wholeImageUrl_data();
    void wholeImageUrl();
    void deviceFacts();
    void aSettingsPathThatIsNoFileIsNeverOpened();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_SettingsStore::init()
{
    AppContext::reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("config/settings.ini"));
    AppContext::setSettingsFilePath(m_path);
}

void tst_SettingsStore::defaultsWithNothingStored()
{
    QCOMPARE(ProjectUtil::getCurrentCityName(), QStringLiteral("合肥市"));
    QCOMPARE(ProjectUtil::getCurrentCityId(), 126);
    QVERIFY(!ProjectUtil::getCurrentCityInfo());
    QCOMPARE(ProjectUtil::getUMengDeviceToken(), QString(QLatin1String("")));
    QVERIFY(!ProjectUtil::getUMengDeviceToken().isNull());
    QVERIFY(!ProjectUtil::getLoginInfo());
    QVERIFY(!ProjectUtil::getLoginStuInfo());
    QVERIFY(ProjectUtil::getToken().isNull());
    QVERIFY(ProjectUtil::getLoginPhone().isNull());
    QVERIFY(ProjectUtil::getLocalVersion().isNull());
    QVERIFY(!ProjectUtil::isLoggedIn());
    for (auto key : {ProjectUtil::SettingsKey::IsNotFirstStart, ProjectUtil::SettingsKey::IsHomeTip,
                     ProjectUtil::SettingsKey::ApplyWithdrawAccount, ProjectUtil::SettingsKey::SetWithdrawAccount})
        QCOMPARE(ProjectUtil::boolSetting(key), false);
}

void tst_SettingsStore::loginRecordRoundTrip()
{
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    const auto back = ProjectUtil::getLoginInfo();
    QVERIFY(back);
    QCOMPARE(*back, withoutPassword(sampleLogin()));
    QCOMPARE(ProjectUtil::getToken(), sampleLogin().token);
    QCOMPARE(*ProjectUtil::getLoginStuInfo(), withoutPassword(sampleLogin()).stu);
    QVERIFY(ProjectUtil::isLoggedIn());

    // A later login replaces the earlier record.
    ZRLoginData other;
    other.token = QStringLiteral("second");
    ProjectUtil::saveLoginInfoWith(other);
    QCOMPARE(*ProjectUtil::getLoginInfo(), other);

    ProjectUtil::saveCurrentCityInfo(sampleCity());
    QCOMPARE(*ProjectUtil::getCurrentCityInfo(), sampleCity());
    QCOMPARE(ProjectUtil::getCurrentCityId(), 1);
    QCOMPARE(ProjectUtil::getCurrentCityName(), QStringLiteral("北京市"));
}

void tst_SettingsStore::saveStuInfoReplacesOnlyTheStudent()
{
    // A guest stores nothing.
    ProjectUtil::saveStuInfoWith(sampleLogin().stu);
    QVERIFY(!ProjectUtil::getLoginInfo());
    QVERIFY(!ProjectUtil::hasSetting(ProjectUtil::SettingsKey::LoginInfo));

    ProjectUtil::saveLoginInfoWith(sampleLogin());
    ZRStudentInfo stu = *ProjectUtil::getLoginStuInfo();
    stu.isResume = 0;
    stu.loginName = QStringLiteral("新昵称");
    ProjectUtil::saveStuInfoWith(stu);
    const auto back = ProjectUtil::getLoginInfo();
    QCOMPARE(back->stu, stu);
    QCOMPARE(back->token, sampleLogin().token);
    QCOMPARE(back->ispwd, 1);
}

void tst_SettingsStore::lateLoginStoredOnlyWithoutANewerOne()
{
    ZRLoginData late = sampleLogin();
    late.token = QStringLiteral("late-token");
    ZRLoginData newer = sampleLogin();
    newer.token = QStringLiteral("newer-token");

    // The student record stored again, or the login deleted, while the request ran: no login was
    // made meanwhile, so the late one is stored.
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    quint64 sent = ProjectUtil::loginCount();
    ProjectUtil::saveStuInfoWith(sampleLogin().stu);
    ProjectUtil::deleteLoginInfo();
    QVERIFY(ProjectUtil::saveLoginInfoWith(late, sent));
    QCOMPARE(ProjectUtil::getToken(), QStringLiteral("late-token"));

    // A login made meanwhile stays.
    sent = ProjectUtil::loginCount();
    QVERIFY(ProjectUtil::saveLoginInfoWith(newer));
    QVERIFY(!ProjectUtil::saveLoginInfoWith(late, sent));
    QCOMPARE(ProjectUtil::getToken(), QStringLiteral("newer-token"));
}

void tst_SettingsStore::emptyRecordsStoreNothing()
{
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    ProjectUtil::saveCurrentCityInfo(sampleCity());
    // What a login reply without data carries: nothing to store, the old values stay.
    ProjectUtil::saveLoginInfoWith(ZRLoginData{});
    ProjectUtil::saveCurrentCityInfo(ZRCityInfo{});
    QCOMPARE(ProjectUtil::getToken(), sampleLogin().token);
    QCOMPARE(ProjectUtil::getCurrentCityId(), 1);
}

void tst_SettingsStore::deleteLoginInfoKeepsTheRest()
{
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));
    ProjectUtil::saveCurrentCityInfo(sampleCity());
    ProjectUtil::saveUMengDeviceToken(QStringLiteral("a1b2c3"));
    ProjectUtil::deleteLoginInfo();
    QVERIFY(!ProjectUtil::getLoginInfo());
    QVERIFY(ProjectUtil::getToken().isNull());
    QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
    QCOMPARE(ProjectUtil::getCurrentCityId(), 1);
    QCOMPARE(ProjectUtil::getUMengDeviceToken(), QStringLiteral("a1b2c3"));
}

void tst_SettingsStore::restartReadsTheSameValues()
{
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));
    ProjectUtil::saveCurrentCityInfo(sampleCity());
    ProjectUtil::saveUMengDeviceToken(QStringLiteral("a1b2c3"));
    ProjectUtil::saveLocalVersion(QStringLiteral("1.0.0"));
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, true);

    // A copy of the file under a new name is read from disk, not from any in-process cache.
    const QString copy = m_dir->filePath(QStringLiteral("restart.ini"));
    QVERIFY(QFile::copy(m_path, copy));
    AppContext::reset();
    AppContext::setSettingsFilePath(copy);
    QCOMPARE(*ProjectUtil::getLoginInfo(), withoutPassword(sampleLogin()));
    QCOMPARE(ProjectUtil::getLoginPhone(), QStringLiteral("13856012345"));
    QCOMPARE(*ProjectUtil::getCurrentCityInfo(), sampleCity());
    QCOMPARE(ProjectUtil::getUMengDeviceToken(), QStringLiteral("a1b2c3"));
    QCOMPARE(ProjectUtil::getLocalVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart), true);
    QCOMPARE(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip), false);
}

void tst_SettingsStore::fileIsOwnerOnlyAndHoldsNoPassword()
{
    ProjectUtil::saveLoginInfoWith(sampleLogin());
    ProjectUtil::saveLoginPhone(QStringLiteral("13856012345"));
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(QFile::permissions(m_path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("10086"));
    QVERIFY(!content.contains("e10adc3949ba59abbe56e057f20f883e"));
    QVERIFY(!content.contains("loginPassword"));
}

void tst_SettingsStore::flagsAndUnknownKeys()
{
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true);
    QCOMPARE(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsHomeTip), true);
    QCOMPARE(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount), false);
    QTest::ignoreMessage(QtWarningMsg, "ProjectUtil: unknown settings key noSuchKey");
    ProjectUtil::setSettingValue(QLatin1StringView("noSuchKey"), 1);
    QVERIFY(!ProjectUtil::hasSetting(QLatin1StringView("noSuchKey")));
    // Every key the program uses stands in the one table.
    QCOMPARE(ProjectUtil::settingsTable().size(), 9);
}

void tst_SettingsStore::everyKeyIsStoredUnderItsName()
{
    // The names are what earlier installs have in their files: each is written through the store and
    // read back by name through a QSettings of its own on the same file.
    const QList<std::tuple<const char *, std::function<void()>, QString>> table{
        {"loginInfo", [] { ProjectUtil::saveLoginInfoWith(sampleLogin()); }, sampleLogin().token},
        {"loginPhone", [] { ProjectUtil::saveLoginPhone(QStringLiteral("13856012345")); }, "13856012345"},
        {"current_city", [] { ProjectUtil::saveCurrentCityInfo(sampleCity()); }, sampleCity().name},
        {"DeviceToken", [] { ProjectUtil::saveUMengDeviceToken(QStringLiteral("a1b2c3")); }, "a1b2c3"},
        {"localVersion", [] { ProjectUtil::saveLocalVersion(QStringLiteral("1.0.0")); }, "1.0.0"},
        {"isNotFirstStart", [] { ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, true); }, "true"},
        {"isHomeTip", [] { ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsHomeTip, true); }, "true"},
        {"applyWithdrawAccount",
         [] { ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::ApplyWithdrawAccount, true); }, "true"},
        {"setWithdrawAccount",
         [] { ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::SetWithdrawAccount, true); }, "true"},
    };
    for (const auto &[name, write, expected] : table) {
        const QString key = QString::fromLatin1(name);
        QVERIFY2(!QSettings(m_path, QSettings::IniFormat).contains(key), name);
        write();
        const QSettings fresh(m_path, QSettings::IniFormat);
        QVERIFY2(fresh.contains(key), name);
        QVERIFY2(fresh.value(key).toString().contains(expected), name);
    }
    // Nothing is written under any other name.
    QStringList names;
    for (const auto &row : table)
        names << QString::fromLatin1(std::get<0>(row));
    QStringList stored = QSettings(m_path, QSettings::IniFormat).allKeys();
    stored.sort();
    names.sort();
    QCOMPARE(stored, names);
}

void tst_SettingsStore::wholeImageUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading slash") << "/upload/a.jpg" << "http://img.test:81/upload/a.jpg";
    QTest::newRow("no slash") << "upload/a.jpg" << "http://img.test:81/upload/a.jpg";
    QTest::newRow("double slash") << "//upload/a.jpg" << "http://img.test:81/upload/a.jpg";
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("absent") << QString() << QString();
}

void tst_SettingsStore::wholeImageUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const QByteArray old = qgetenv("KELO_IMAGE_BASE_URL");
    qputenv("KELO_IMAGE_BASE_URL", "http://img.test:81/"); // a trailing "/" in the setting is dropped
    const QString url = ProjectUtil::getWholeImageUrlWithResponseUrl(path);
    qputenv("KELO_IMAGE_BASE_URL", old);
    QCOMPARE(url, expected);
    QCOMPARE(url.isNull(), expected.isNull());
}

void tst_SettingsStore::deviceFacts()
{
    QCOMPARE(ProjectUtil::getCurrentAppVersion(), AppContext::appVersion());
    QVERIFY(QUuid::fromString(ProjectUtil::getDeviceId()).isNull() == false);
    QCOMPARE(ProjectUtil::getDeviceId(), ProjectUtil::getDeviceId());
    QVERIFY(!ProjectUtil::getDeviceModel().isEmpty());
}

// A FIFO where the settings file should be would hold the first read, and so the start, for good:
// the store leaves it alone and keeps the settings of this run elsewhere.
void tst_SettingsStore::aSettingsPathThatIsNoFileIsNeverOpened()
{
    kelo::test::FifoWatch fifo(m_path);
    QVERIFY(fifo.isMade());
    QCOMPARE(ProjectUtil::getCurrentCityId(), ProjectUtil::DefaultCityId);
    QVERIFY(ProjectUtil::saveLoginInfoWith(sampleLogin()));
    ProjectUtil::setBoolSetting(ProjectUtil::SettingsKey::IsNotFirstStart, true);
    QCOMPARE(ProjectUtil::getToken(), sampleLogin().token);
    QVERIFY(ProjectUtil::boolSetting(ProjectUtil::SettingsKey::IsNotFirstStart));
    QCOMPARE(fifo.readersLetGo(), 0);
    QVERIFY(fifo.isStillThere());
}

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
