// The JSON-to-record filling contract, over small gadgets that use every kind of field.
#include "core/RecordMapper.h"
#include "records/ZRCityInfoResponse.h"
#include "records/ZRLoginResponse.h"
#include "records/ZRResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

struct MapperItem {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
public:
    int id = 0;
    QString title;
    bool operator==(const MapperItem &) const = default;
};

struct MapperInner {
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(QList<MapperItem> list MEMBER list)
    Q_PROPERTY(MapperItem best MEMBER best)
public:
    int count = 0;
    QList<MapperItem> list;
    MapperItem best;
    bool operator==(const MapperInner &) const = default;
};

struct MapperRecord : ZRResponse {
    Q_GADGET
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(qint64 big MEMBER big)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QList<int> ids MEMBER ids)
    Q_PROPERTY(QJsonValue raw MEMBER raw)
    Q_PROPERTY(MapperInner data MEMBER data)
public:
    int number = 0;
    qint64 big = 0;
    double amount = 0;
    bool flag = false;
    QString text;
    QStringList tags;
    QList<int> ids;
    QJsonValue raw = QJsonValue(QJsonValue::Undefined);
    MapperInner data;
    bool operator==(const MapperRecord &) const = default;
};

class tst_RecordMapper : public QObject {
    Q_OBJECT
private slots:
    void scalarFields_data();
    void scalarFields();
    void nestedRecordsAndLists();
    void rawDataKeepsTheJsonValue_data();
    void rawDataKeepsTheJsonValue();
    void numberText_data();
    void numberText();
    void archiveRoundTripKeepsEveryField();
    void longTextsFromARepliesAreCut();
    void rawDataIsHeldToTheCaps();
    void idLists();
};

void tst_RecordMapper::scalarFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Inherited envelope fields.
    QTest::newRow("code") << QByteArray(R"({"code":302})") << "code" << QVariant(302);
    QTest::newRow("code from text") << QByteArray(R"({"code":"301"})") << "code" << QVariant(301);
    QTest::newRow("absent code") << QByteArray(R"({"other":"x"})") << "code" << QVariant(0);
    QTest::newRow("codeInfo") << QByteArray(R"({"codeInfo":"帐号或密码错误"})") << "codeInfo"
                              << QVariant(QStringLiteral("帐号或密码错误"));
    // Numbers into numbers, texts holding numbers into numbers.
    QTest::newRow("int") << QByteArray(R"({"number":42})") << "number" << QVariant(42);
    QTest::newRow("int from fraction") << QByteArray(R"({"number":3.9})") << "number" << QVariant(3);
    QTest::newRow("int from text") << QByteArray(R"({"number":"126"})") << "number" << QVariant(126);
    QTest::newRow("int from text with tail") << QByteArray(R"({"number":" 7天"})") << "number" << QVariant(7);
    QTest::newRow("int from fraction text") << QByteArray(R"({"number":"-2.5"})") << "number" << QVariant(-2);
    QTest::newRow("int from non-number text") << QByteArray(R"({"number":"abc"})") << "number" << QVariant(0);
    QTest::newRow("int from bool") << QByteArray(R"({"number":true})") << "number" << QVariant(1);
    QTest::newRow("int out of range") << QByteArray(R"({"number":1e12})") << "number"
                                      << QVariant(std::numeric_limits<int>::max());
    QTest::newRow("int64 from text") << QByteArray(R"({"big":"9007199254740993"})") << "big"
                                     << QVariant(qint64(9007199254740993LL));
    QTest::newRow("int64 seconds") << QByteArray(R"({"big":1718802300123})") << "big"
                                   << QVariant(qint64(1718802300123LL));
    QTest::newRow("double") << QByteArray(R"({"amount":117.283})") << "amount" << QVariant(117.283);
    QTest::newRow("double from text") << QByteArray(R"({"amount":"31.82"})") << "amount" << QVariant(31.82);
    QTest::newRow("bool from number") << QByteArray(R"({"flag":1})") << "flag" << QVariant(true);
    QTest::newRow("bool from text") << QByteArray(R"({"flag":"true"})") << "flag" << QVariant(true);
    // Numbers into texts: decimal text without exponent.
    QTest::newRow("text") << QByteArray(R"({"text":"合肥"})") << "text" << QVariant(QStringLiteral("合肥"));
    QTest::newRow("text from int") << QByteArray(R"({"text":925467381})") << "text"
                                   << QVariant(QStringLiteral("925467381"));
    QTest::newRow("text from tiny") << QByteArray(R"({"text":0.00001})") << "text"
                                    << QVariant(QStringLiteral("0.00001"));
    QTest::newRow("text from fraction") << QByteArray(R"({"text":12.5})") << "text"
                                        << QVariant(QStringLiteral("12.5"));
    QTest::newRow("text from object stays empty") << QByteArray(R"({"text":{"a":1}})") << "text" << QVariant(QString());
    // Null and absent leave the empty value; unknown keys are ignored.
    QTest::newRow("null int") << QByteArray(R"({"number":null})") << "number" << QVariant(0);
    QTest::newRow("null text") << QByteArray(R"({"text":null,"unknown":5})") << "text" << QVariant(QString());
    QTest::newRow("list into int stays 0") << QByteArray(R"({"number":[1]})") << "number" << QVariant(0);
    // Scalar lists convert each element.
    QTest::newRow("string list") << QByteArray(R"({"tags":["a",2,null]})") << "tags"
                                 << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("2")});
    QTest::newRow("int list") << QByteArray(R"({"ids":[1,"2",3.7]})") << "ids" << QVariant::fromValue(QList<int>{1, 2, 3});
}

void tst_RecordMapper::scalarFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    QVERIFY(!object.isEmpty());
    const MapperRecord record = kelo::RecordMapper::fromJson<MapperRecord>(object);
    const QMetaProperty property =
        MapperRecord::staticMetaObject.property(MapperRecord::staticMetaObject.indexOfProperty(field.toLatin1()));
    const QVariant actual = property.readOnGadget(&record);
    QCOMPARE(actual, expected);
    // Every other field stays as a fresh record has it.
    MapperRecord rest = record;
    const MapperRecord fresh;
    property.writeOnGadget(&rest, property.readOnGadget(&fresh));
    QVERIFY(rest == MapperRecord{});
}

void tst_RecordMapper::nestedRecordsAndLists()
{
    const QJsonObject object = QJsonDocument::fromJson(R"({
        "code": 200,
        "data": {
            "count": "3",
            "list": [ {"id": 1, "title": "发传单"}, 5, {"id": "2", "title": 88, "extra": true}, null, {} ],
            "best": {"id": 9, "title": "家教"}
        }
    })").object();
    const MapperRecord record = kelo::RecordMapper::fromJson<MapperRecord>(object);
    QCOMPARE(record.code, 200);
    QCOMPARE(record.data.count, 3);
    // Non-object elements are skipped; objects, empty ones too, become records.
    QCOMPARE(record.data.list.size(), 3);
    QCOMPARE(record.data.list.at(0), (MapperItem{1, QStringLiteral("发传单")}));
    QCOMPARE(record.data.list.at(1), (MapperItem{2, QStringLiteral("88")}));
    QCOMPARE(record.data.list.at(2), MapperItem{});
    QCOMPARE(record.data.best, (MapperItem{9, QStringLiteral("家教")}));

    // A nested field given something other than an object, or a list field given a non-list, stays empty.
    const MapperRecord odd = kelo::RecordMapper::fromJson<MapperRecord>(
        QJsonObject{{"data", QJsonObject{{"list", QJsonObject{{"id", 1}}}, {"best", "x"}}}});
    QVERIFY(odd.data.list.isEmpty());
    QCOMPARE(odd.data.best, MapperItem{});
    QVERIFY(kelo::RecordMapper::fromJson<MapperRecord>(QJsonObject{{"data", 5}}) == MapperRecord{});

    // The real records: a login reply without data has no login record.
    const auto login = kelo::RecordMapper::fromJson<ZRLoginResponse>(QJsonObject{{"code", 500}});
    QVERIFY(kelo::RecordMapper::isEmpty(login.data));
    const auto city = kelo::RecordMapper::fromJson<ZRCityInfoResponse>(QJsonDocument::fromJson(
        R"({"code":200,"data":{"id":126,"name":"合肥市","letter":"H","lon":117.283042,"lat":"31.86119"}})").object());
    QCOMPARE(city.data.id, 126);
    QCOMPARE(city.data.name, QStringLiteral("合肥市"));
    QCOMPARE(city.data.lon, 117.283042);
    QCOMPARE(city.data.lat, 31.86119);
}

void tst_RecordMapper::rawDataKeepsTheJsonValue_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("text") << QByteArray(R"({"code":301,"data":"https://kelo.cn/app"})")
                          << QJsonValue(QStringLiteral("https://kelo.cn/app"));
    QTest::newRow("number") << QByteArray(R"({"data":12.5})") << QJsonValue(12.5);
    QTest::newRow("list") << QByteArray(R"({"data":["热门",1]})") << QJsonValue(QJsonArray{QStringLiteral("热门"), 1});
    QTest::newRow("object") << QByteArray(R"({"data":{"status":2}})") << QJsonValue(QJsonObject{{"status", 2}});
    QTest::newRow("absent") << QByteArray(R"({"code":200})") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("null") << QByteArray(R"({"data":null})") << QJsonValue(QJsonValue::Undefined);
}

void tst_RecordMapper::rawDataKeepsTheJsonValue()
{
    QFETCH(QByteArray, json);
    QFETCH(QJsonValue, expected);
    const auto record = kelo::RecordMapper::fromJson<ZRNomalResponse>(QJsonDocument::fromJson(json).object());
    QCOMPARE(record.data, expected);
}

void tst_RecordMapper::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 126.0 << "126";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("tiny") << 0.00001 << "0.00001";
    QTest::newRow("coordinate") << 117.283042 << "117.283042";
    QTest::newRow("huge") << 1e21 << "1000000000000000000000";
    QTest::newRow("money") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("nan") << std::nan("") << "0";
}

void tst_RecordMapper::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(kelo::RecordMapper::numberText(value), text);
}

void tst_RecordMapper::archiveRoundTripKeepsEveryField()
{
    MapperRecord record;
    record.code = 200;
    record.codeInfo = QStringLiteral("成功");
    record.number = -5;
    record.big = 9007199254740993LL; // beyond a double's exact integers
    record.amount = 0.00001;
    record.flag = true;
    record.text = QStringLiteral("a=b; [c]\n");
    record.tags = {QStringLiteral("a"), QStringLiteral("b")};
    record.ids = {3, 4};
    record.raw = QJsonObject{{"k", QJsonArray{1, "x"}}};
    record.data.count = 2;
    record.data.list = {MapperItem{1, QStringLiteral("一")}, MapperItem{2, QString()}};
    record.data.best = MapperItem{7, QStringLiteral("七")};

    const QJsonObject json = kelo::RecordMapper::toJson(record);
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    const auto back = kelo::RecordMapper::fromJson<MapperRecord>(QJsonDocument::fromJson(text).object());
    QVERIFY(back == record);
    QVERIFY(back.data.list.at(1).title.isNull()); // absent stays absent
}

void tst_RecordMapper::longTextsFromARepliesAreCut()
{
    // A hostile reply's megabyte name: cut where it is mapped, so no row, header or stored city
    // carries it. Other texts keep far more, and a character is never split.
    const QString huge(1 << 20, QLatin1Char('x'));
    const QString emoji = QString(kelo::RecordMapper::MaxNameLength - 1, QLatin1Char('a')) + QStringLiteral("😀");
    const auto city = kelo::RecordMapper::fromJson<ZRCityInfo>(QJsonObject{{"name", huge}, {"ename", huge}});
    QCOMPARE(city.name.size(), kelo::RecordMapper::MaxNameLength);
    QCOMPARE(city.ename.size(), kelo::RecordMapper::MaxTextLength);
    const auto item = kelo::RecordMapper::fromJson<MapperItem>(QJsonObject{{"title", emoji}});
    QCOMPARE(item.title, emoji.left(kelo::RecordMapper::MaxNameLength - 1));
    const auto login = kelo::RecordMapper::fromJson<ZRLoginData>(
        QJsonObject{{"stu", QJsonObject{{"loginName", huge}}}});
    QCOMPARE(login.stu.loginName.size(), kelo::RecordMapper::MaxNameLength);
    const auto shortOne = kelo::RecordMapper::fromJson<ZRCityInfo>(QJsonObject{{"name", "合肥市"}});
    QCOMPARE(shortOne.name, QStringLiteral("合肥市"));
}


// A reply's raw data (the résumé, the hot items, the dictionary sync) keeps the texts' caps by
// the name of each key, at any depth, and lists keep MaxListLength elements.
void tst_RecordMapper::rawDataIsHeldToTheCaps()
{
    using namespace kelo::RecordMapper;
    const QString huge(MaxTextLength * 3, QLatin1Char('x'));
    QJsonArray many;
    for (int i = 0; i < MaxListLength + 500; ++i)
        many.append(QJsonObject{{"name", huge}, {"id", i}});
    const QJsonObject data{{"name", huge},
                           {"description", huge},
                           {"jobtypeids", QStringLiteral("1,2")},
                           {"school", QJsonObject{{"schoolName", huge}, {"id", 3}}},
                           {"tags", QJsonArray{huge, QStringLiteral("短")}},
                           {"list", many}};
    const QJsonObject reply{{"code", 200}, {"data", data}};
    const auto record = fromJson<ZRNomalResponse>(reply);
    const QJsonObject kept = record.data.toObject();
    QCOMPARE(kept.value("name").toString(), huge.left(MaxNameLength));
    QCOMPARE(kept.value("description").toString().size(), MaxTextLength);
    QCOMPARE(kept.value("jobtypeids").toString(), QStringLiteral("1,2"));
    QCOMPARE(kept.value("school").toObject().value("schoolName").toString().size(), MaxNameLength);
    QCOMPARE(kept.value("school").toObject().value("id").toInt(), 3);
    QCOMPARE(kept.value("tags").toArray().at(0).toString().size(), MaxTextLength);
    QCOMPARE(kept.value("tags").toArray().at(1).toString(), QStringLiteral("短"));
    const QJsonArray list = kept.value("list").toArray();
    QCOMPARE(list.size(), MaxListLength);
    QCOMPARE(list.last().toObject().value("id").toInt(), MaxListLength - 1);
    QCOMPARE(list.last().toObject().value("name").toString().size(), MaxNameLength);
    // A top-level text goes by the field's own name.
    const auto text = fromJson<ZRNomalResponse>(QJsonObject{{"data", huge}});
    QCOMPARE(text.data.toString().size(), MaxTextLength);
    // Within the caps: as received.
    const QJsonObject small{{"name", QStringLiteral("李晓禾")}, {"list", QJsonArray{1, 2}}};
    QCOMPARE(capped(small), QJsonValue(small));
}

void tst_RecordMapper::idLists()
{
    using namespace kelo::RecordMapper;
    QCOMPARE(idList(u""), QStringList());
    QCOMPARE(idList(u"3"), QStringList({"3"}));
    QCOMPARE(idList(u"3,,5"), QStringList({"3", "", "5"}));
    const QString many = QStringList(MaxIdCount * 4, QStringLiteral("12")).join(',');
    QCOMPARE(idList(many), QStringList(MaxIdCount, QStringLiteral("12")));
}

QTEST_GUILESS_MAIN(tst_RecordMapper)
#include "tst_RecordMapper.moc"
