/*
 * Loads the logged-in student's résumé into m_resumeDic and keeps two layers over it. m_fields
 * holds the text of the in-place inputs. m_displayTexts holds the picker rows' readable texts,
 * rebuilt by showResume after every change. Pickers and the city and school screens write their
 * choice straight into m_resumeDic, but typed fields reach it only when saveAction copies m_fields
 * in, just before the whole dictionary is flattened by formParams and posted. A lost session on
 * load goes to the loading overlay, which reloads after login; a successful save goes back and
 * then runs the callback set through updateResumeSuccessBack.
 */
#include "MyResumeViewController.h"
#include "ResumePickers.h"

#include "base/NavigationController.h"
#include "base/ResumePickerScreens.h"
#include "base/Storyboard.h"
#include "client/ZRWebClient.h"
#include "core/RecordMapper.h"
#include "db/LocalDicDataBaseManager.h"
#include "store/ProjectUtilStore.h"
#include "text/ProjectUtilText.h"
#include "widgets/MyDatePicker.h"
#include "widgets/ViewFeedback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace kelo {

namespace {
// fillViews writes this into the dictionary when the loaded résumé has no birthday, so it is shown
// and posted as if it had been chosen.
const QString kDefaultBirthday = QStringLiteral("1990-01-01");

// infokey is both the dictionary key and the key in texts(); type (input, nomal, intro) decides
// how the row is edited.
QVariantMap row(const char *key, const char *type)
{
    return {{QStringLiteral("infokey"), QString::fromLatin1(key)}, {QStringLiteral("type"), QString::fromLatin1(type)}};
}

// Every read of the dictionary goes through here, so a value the server sends as a number or as
// text reads alike. A missing key gives "" and counts as unset.
QString valueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return RecordMapper::numberText(v.toDouble());
    case QJsonValue::Bool:
        // Booleans become 1 or 0, so toInt() on the result gives the flag back.
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString(); // null and absent count as empty
    }
}

// The in-place fields. Their text stays in m_fields while editing and enters m_resumeDic only on
// save; every other row key is a picker whose value goes into the dictionary at once.
const QStringList kFieldKeys{QStringLiteral("name"), QStringLiteral("height"), QStringLiteral("qq"),
                             QStringLiteral("major"), QStringLiteral("experience"), QStringLiteral("description")};
} // namespace

// The loading overlay is a QObject child, so it is deleted together with the screen.
MyResumeViewController::MyResumeViewController(QObject *parent)
    : ModelTableViewController(parent), m_loadingView(new MyLoadingView(this))
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("MyResumeViewController")));
}

const QVariantList &MyResumeViewController::rowModel()
{
    // A function-local static, built on the first call and shared by every instance; viewDidLoad
    // calls it once so it is built there.
    static const QVariantList model{
        QVariantMap{{QStringLiteral("title"), QStringLiteral("基本信息")},
                    {QStringLiteral("rows"), QVariantList{row("name", "input"), row("sex", "nomal"), row("height", "input"),
                                                          row("birthday", "nomal"), row("qq", "input")}}},
        QVariantMap{{QStringLiteral("title"), QStringLiteral("求职意向")},
                    {QStringLiteral("rows"), QVariantList{row("jobtypeids", "nomal"), row("freeTimes", "nomal")}}},
        QVariantMap{{QStringLiteral("title"), QStringLiteral("教育经历")},
                    {QStringLiteral("rows"), QVariantList{row("city", "nomal"), row("school", "nomal"), row("grade", "nomal"),
                                                          row("major", "input"), row("experience", "input")}}},
        QVariantMap{{QStringLiteral("title"), QStringLiteral("自我简介")},
                    {QStringLiteral("rows"), QVariantList{row("description", "intro")}}},
    };
    return model;
}

int MyResumeViewController::maxLengthForKey(const QString &key)
{
    // A key not listed here gets 0 from value(), and shouldChangeText reads 0 as no limit.
    static const QHash<QString, int> limits{{QStringLiteral("name"), 32},   {QStringLiteral("height"), 3},
                                            {QStringLiteral("qq"), 15},     {QStringLiteral("major"), 64},
                                            {QStringLiteral("experience"), 1000}, {QStringLiteral("description"), 1000}};
    return limits.value(key);
}

bool MyResumeViewController::shouldChangeText(const QString &key, int currentLength, int insertedLength)
{
    // An insertion of 0 characters or fewer is always let through, even on a field already past
    // its limit.
    if (insertedLength <= 0)
        return true; // deleting is always allowed
    const int limit = maxLengthForKey(key);
    // For example, height holding 2 characters: inserting 1 gives 3 and passes, while inserting 2
    // gives 4 and is refused.
    return limit == 0 || currentLength + insertedLength <= limit;
}

QVariantMap MyResumeViewController::formParams(const QJsonObject &dic)
{
    QVariantMap params;
    for (auto it = dic.constBegin(); it != dic.constEnd(); ++it)
        params.insert(it.key(), valueText(it.value()));
    return params;
}

void MyResumeViewController::viewDidLoad()
{
    ModelTableViewController::viewDidLoad();
    rowModel();
    loadResume();
}

void MyResumeViewController::loadResume()
{
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    // With no logged-in student the request is still sent, with id 0, and its reply goes through
    // handleLoadReply like any other.
    const QVariantMap params{{QStringLiteral("id"), stu ? stu->id : 0}};
    // Unlike the save, the load passes this and no outlivingReply, so only the screen's handler
    // takes the reply.
    ZRWebClient::getStuResumeWithParams(params, this, [this](const ZRReply &reply) { handleLoadReply(reply); });
}

void MyResumeViewController::handleLoadReply(const ZRReply &reply)
{
    // A lost session would otherwise leave a silent empty page: the overlay offers the login, after
    // which the résumé of whoever logged in is loaded.
    if (handleSessionLost(reply, m_loadingView, [this] { loadResume(); }))
        return;
    // Hidden before the code is checked, so a failed load also removes the overlay and leaves the
    // page empty.
    m_loadingView->hidden();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    const auto *response = reply.as<ZRNomalResponse>();
    // A success whose data is not an object leaves m_resumeDic empty, so isResumeLoaded stays
    // false and sections() stays empty.
    if (!response || !response->data.isObject())
        return; // nothing usable: the editor stays empty as after a failed load
    // Replaced whole, so a reload after login drops every key of the previous résumé.
    m_resumeDic = response->data.toObject();
    fillViews();
    showResume();
}

void MyResumeViewController::fillViews()
{
    // Copied for every field key, so a key the server left out becomes "" and its input starts
    // empty.
    for (const QString &key : kFieldKeys)
        m_fields.insert(key, valueText(m_resumeDic.value(key)));
    // Only an empty birthday is replaced. A non-empty but malformed date is kept, and didSelectRow
    // gives the date picker its own fallback.
    if (valueText(m_resumeDic.value(QStringLiteral("birthday"))).isEmpty())
        m_resumeDic.insert(QStringLiteral("birthday"), kDefaultBirthday);
}

QString MyResumeViewController::displayText(const QString &key) const
{
    const QString text = valueText(m_resumeDic.value(key));
    if (text.isEmpty())
        return QString();
    // Sex and grade are looked up by their stored id as an int; job types and free times are
    // looked up by their stored text.
    if (key == QLatin1String("sex"))
        return ProjectUtil::getSexNameWithSexId(text.toInt());
    if (key == QLatin1String("jobtypeids"))
        return ProjectUtil::getWorkTypeStringWithTypeIdStr(text);
    if (key == QLatin1String("freeTimes"))
        return ProjectUtil::getTimeInfoStrWithTimeStr(text);
    if (key == QLatin1String("grade"))
        return LocalDicDataBaseManager::getNameWithType(8, text.toInt());
    // The remaining picker keys (birthday, city, school) show their stored text as it is.
    return text;
}

void MyResumeViewController::showResume()
{
    // Every row binds to the texts: the pickers' texts (dictionary look-ups) are worked out here,
    // once per change of the résumé, not once per row that reads them.
    m_displayTexts.clear();
    for (const QVariant &section : rowModel())
        for (const QVariant &r : section.toMap().value(QStringLiteral("rows")).toList()) {
            const QString key = r.toMap().value(QStringLiteral("infokey")).toString();
            // Field keys are skipped because texts() lays m_fields over this map anyway.
            if (!kFieldKeys.contains(key))
                m_displayTexts.insert(key, displayText(key));
        }
    // The one signal behind sections, resumeLoaded and texts, since all three use it as NOTIFY.
    emit resumeChanged();
}

QVariantMap MyResumeViewController::texts() const
{
    // Starts from the picker texts and lays the field texts over them, so any read of texts()
    // includes the latest typing without a call to showResume.
    QVariantMap map = m_displayTexts;
    for (const QString &key : kFieldKeys)
        map.insert(key, m_fields.value(key));
    return map;
}

QVariantList MyResumeViewController::sections() const
{
    // Empty until a résumé has loaded, so the page shows no rows rather than empty ones.
    return isResumeLoaded() ? rowModel() : QVariantList();
}

int MyResumeViewController::numberOfSections() const
{
    return isResumeLoaded() ? int(rowModel().size()) : 0;
}

int MyResumeViewController::numberOfRowsInSection(int section) const
{
    // An out-of-range section, and every section before loading, gives 0 rows.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(rowModel().at(section).toMap().value(QStringLiteral("rows")).toList().size());
}

void MyResumeViewController::handleUpdateResumeSuccessBack(ResumeSavedAction callback)
{
    // Replaces any earlier callback; handleSaveReply runs it at most once, after a successful
    // save.
    m_updateSuccess = std::move(callback);
}

void MyResumeViewController::fieldEdited(const QString &key, const QString &text)
{
    // A picker key is ignored, so picker values change only through their pickers.
    if (!kFieldKeys.contains(key))
        return;
    // Not copied into m_resumeDic and no signal emitted: the text waits for saveAction.
    m_fields.insert(key, text);
}

void MyResumeViewController::didSelectRow(int section, int row)
{
    // Editing ends before the range check, so it ends even on a tap that does nothing else.
    endEditing();
    if (section < 0 || section >= numberOfSections() || row < 0 || row >= numberOfRowsInSection(section))
        return;
    const QVariantMap r = rowModel().at(section).toMap().value(QStringLiteral("rows")).toList().at(row).toMap();
    // Only nomal rows open something; input and intro rows are edited in place.
    if (r.value(QStringLiteral("type")).toString() != QLatin1String("nomal"))
        return;
    const QString key = r.value(QStringLiteral("infokey")).toString();
    // Picker and screen callbacks may come after this screen is gone; this guarded pointer then
    // turns them into no-ops.
    QPointer<MyResumeViewController> self(this);
    if (key == QLatin1String("sex") || key == QLatin1String("grade")) {
        const bool sex = key == QLatin1String("sex");
        const QVariantList items = sex ? QVariantList{QVariantMap{{"name", QStringLiteral("男")}, {"id", 1}},
                                                      QVariantMap{{"name", QStringLiteral("女")}, {"id", 2}}}
                                       : LocalDicDataBaseManager::getJobStudentGrade();
        const int current = valueText(m_resumeDic.value(key)).toInt();
        int index = -1;
        // The last match wins, and no match leaves -1 as the picker's starting index.
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).toMap().value(QStringLiteral("id")).toInt() == current)
                index = i;
        auto *picker = new MySelectedView(sex ? QStringLiteral("选择性别") : QStringLiteral("选择学历"), items, index, this);
        picker->getSelectedResult([self, key](const QVariantMap &item) {
            if (self)
                self->sexOrGradeSelected(key, item.value(QStringLiteral("id")).toInt());
        });
        showPicker(picker);
    } else if (key == QLatin1String("jobtypeids")) {
        const QString ids = valueText(m_resumeDic.value(key));
        auto *picker = new SelectJobTypeView(QStringLiteral("工作类型"), LocalDicDataBaseManager::getJobType(),
                                             RecordMapper::idList(ids), this);
        picker->getSelectedTypes([self](const QStringList &picked) {
            if (self)
                self->jobTypesSelected(picked);
        });
        showPicker(picker);
    } else if (key == QLatin1String("freeTimes")) {
        auto *picker = new SelectedJobTimeView(QStringLiteral("工作时间"), this);
        picker->setSelectedStr(valueText(m_resumeDic.value(key)));
        picker->getSelectedTime([self](const QString &text) {
            if (self)
                self->freeTimesSelected(text);
        });
        showPicker(picker);
    } else if (key == QLatin1String("birthday")) {
        auto *picker = new MyDatePicker(this);
        picker->setTitle(QStringLiteral("出生年月"));
        picker->setStartDate(QDate(1970, 1, 1));
        picker->setEndDate(QDate::currentDate());
        QDate current = QDate::fromString(valueText(m_resumeDic.value(key)), QStringLiteral("yyyy-MM-dd"));
        // The fallback for a stored date that does not parse; fillViews has already put a default
        // in place of an empty one.
        picker->setSelectedDate(current.isValid() ? current : QDate(1990, 1, 1));
        picker->getDatePickerResult([self](const QDate &date) {
            if (self)
                self->birthdaySelected(date);
        });
        showPicker(picker);
    } else if (key == QLatin1String("city")) {
        const SelectedCityAction chosen = [self](const ZRCityInfo &city) {
            if (self)
                self->citySelected(city.id, city.name);
        };
        // City and school are chosen on a pushed screen, not a popup; the result comes back
        // through the handed-over action.
        pushStoryboardScreen(cityPickerIdentifier(), QStringLiteral("选择城市"), [chosen](ViewController *screen) {
            screen->handOver("isResume", true);
            screen->handOver("selectedCityAction", QVariant::fromValue(chosen));
        });
    } else if (key == QLatin1String("school")) {
        // The check goes by the city name, while the school screen gets cityId; because it is read
        // through valueText, an absent cityId is handed over as 0.
        if (valueText(m_resumeDic.value(QStringLiteral("city"))).isEmpty()) {
            ViewFeedback::window()->makeToast(QStringLiteral("请先选择城市"));
            return;
        }
        const int cityId = valueText(m_resumeDic.value(QStringLiteral("cityId"))).toInt();
        const SelectedSchoolAction chosen = [self](const ZRSchoolInfo &school) {
            if (self)
                self->schoolSelected(school.id, school.name);
        };
        pushStoryboardScreen(schoolPickerIdentifier(), QStringLiteral("选择学校"), [cityId, chosen](ViewController *screen) {
            screen->handOver("cityId", cityId);
            screen->handOver("selectedSchoolAction", QVariant::fromValue(chosen));
        });
    }
}

void MyResumeViewController::showPicker(PopupView *picker)
{
    // One use each: gone once closed, by a result or a tap on the dim.
    connect(picker, &PopupView::shownChanged, picker, [picker] {
        // A deferred delete, because the signal comes from the picker itself.
        if (!picker->isShown())
            picker->deleteLater();
    });
    // m_picker is a QPointer, so it reads null once the deferred delete has run.
    m_picker = picker;
    picker->show();
}

void MyResumeViewController::sexOrGradeSelected(const QString &key, int id)
{
    // Any key other than sex or grade is refused, so this invokable cannot write another key.
    if (key != QLatin1String("sex") && key != QLatin1String("grade"))
        return;
    // Stored as a number; valueText later gives its number text back for toInt().
    m_resumeDic.insert(key, id);
    showResume();
}

void MyResumeViewController::birthdaySelected(const QDate &date)
{
    m_resumeDic.insert(QStringLiteral("birthday"), date.toString(QStringLiteral("yyyy-MM-dd")));
    showResume();
}

void MyResumeViewController::jobTypesSelected(const QStringList &ids)
{
    // For example, the ids 3 and 7 become "3,7", the text that displayText and the job-type picker
    // read back.
    m_resumeDic.insert(QStringLiteral("jobtypeids"), ids.join(QLatin1Char(',')));
    showResume();
}

void MyResumeViewController::freeTimesSelected(const QString &freeTimes)
{
    m_resumeDic.insert(QStringLiteral("freeTimes"), freeTimes);
    showResume();
}

void MyResumeViewController::citySelected(int cityId, const QString &name)
{
    // The school stays: the student may study away from the chosen city.
    m_resumeDic.insert(QStringLiteral("city"), name);
    // cityId is what the school screen is given; the name is what the row shows and what the
    // school check tests.
    m_resumeDic.insert(QStringLiteral("cityId"), cityId);
    showResume();
}

void MyResumeViewController::schoolSelected(int schoolId, const QString &name)
{
    m_resumeDic.insert(QStringLiteral("school"), name);
    m_resumeDic.insert(QStringLiteral("schoolId"), schoolId);
    showResume();
}

void MyResumeViewController::saveAction()
{
    endEditing();
    // A save already in flight blocks another one; editing still ends first.
    if (m_saving)
        return;
    // Checked on the typed text, because the dictionary's name is only overwritten from m_fields
    // below.
    if (m_fields.value(QStringLiteral("name")).isEmpty()) {
        ViewFeedback::window()->makeToast(QStringLiteral("请输入姓名"));
        return;
    }
    for (const QString &key : kFieldKeys)
        m_resumeDic.insert(key, m_fields.value(key));
    // An empty height is sent as "0"; any other height is sent as typed.
    if (m_fields.value(QStringLiteral("height")).isEmpty())
        m_resumeDic.insert(QStringLiteral("height"), QStringLiteral("0"));
    m_saving = true;
    ViewFeedback::window()->makeProgress(QStringLiteral("保存中..."));
    // What a save settles outlives this screen: the window's progress goes, and a save the server
    // took is stored and told even when the student left meanwhile.
    const int sex = valueText(m_resumeDic.value(QStringLiteral("sex"))).toInt();
    ZRWebClient::updateStuResumeWithParams(formParams(m_resumeDic), nullptr,
                                           outlivingReply(
                                               [sex](const ZRReply &reply) {
                                                   // The window's progress is removed even when this
                                                   // screen has already gone.
                                                   ViewFeedback::window()->hiddenProgress();
                                                   if (reply.code() == ZRCodeSuccess)
                                                       storeSavedResume(reply, sex);
                                               },
                                               [this](const ZRReply &reply) { handleSaveReply(reply); }));
}

void MyResumeViewController::storeSavedResume(const ZRReply &reply, int sex)
{
    changeStudentOf(reply, [sex](ZRStudentInfo &stu) {
        // Exactly 1: the sign-up gate lets only that value through.
        stu.isResume = 1;
        stu.sex = sex;
    });
    ViewFeedback::window()->makeToast(QStringLiteral("保存简历成功"));
}

void MyResumeViewController::handleSaveReply(const ZRReply &reply)
{
    // Cleared whatever the outcome, so a failed save can be tried again.
    m_saving = false;
    goBackUnlessFailed(reply);
    if (reply.code() != ZRCodeSuccess)
        return;
    // After leaving, so a screen the callback pushes (a login after a lost session) stays on top.
    const std::function<void()> callback = std::move(m_updateSuccess);
    // Moved out and cleared before it runs, so a second success, or a callback that sets a new
    // one, never runs the old callback again.
    m_updateSuccess = nullptr;
    if (callback)
        callback();
}

} // namespace kelo
