#pragma once
// "我的简历": the résumé kept as the raw dictionary the server gave (so keys we do not know go back
// unchanged), shown in four fixed sections, edited in place or through pickers, posted whole by "保存".
#include "base/ModelTableViewController.h"
#include "base/PopupView.h"
#include "base/ResumeEditorScreen.h"
#include "widgets/MyLoadingView.h"

#include <QDate>
#include <QJsonObject>
#include <QPointer>
#include <QVariantList>
#include <functional>

class ZRReply;
Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class MyResumeViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MyResumeController)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY resumeChanged)
    Q_PROPERTY(bool resumeLoaded READ isResumeLoaded NOTIFY resumeChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY resumeChanged)
    Q_PROPERTY(kelo::ResumeSavedAction updateResumeSuccessBack WRITE handleUpdateResumeSuccessBack)
    // Only for a lost session on load: the other failures leave the page empty, as the error rule has it.
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
  public:
    explicit MyResumeViewController(QObject *parent = nullptr);

    // The constant row model: {"title", "rows": [{"type", "infokey"}]}, built once on the main thread.
    static const QVariantList &rowModel();
    // The limit of an in-place field by its key (0: not edited in place).
    static int maxLengthForKey(const QString &key);
    // A change is refused when the current length plus the inserted length passes the field's limit.
    Q_INVOKABLE static bool shouldChangeText(const QString &key, int currentLength, int insertedLength);
    // The form fields of the dictionary: texts as they are, numbers in decimal without exponent,
    // null as "", booleans "1"/"0", lists and objects as compact JSON text.
    static QVariantMap formParams(const QJsonObject &dic);

    QVariantList sections() const;
    bool isResumeLoaded() const { return !m_resumeDic.isEmpty(); }
    // What every row shows, by key: field texts for the inputs, display texts for the pickers.
    QVariantMap texts() const;
    QJsonObject resumeDic() const { return m_resumeDic; }
    QString fieldText(const QString &key) const { return m_fields.value(key); }
    PopupView *currentPicker() const { return m_picker; }
    MyLoadingView *loadingView() const { return m_loadingView; }

    int numberOfSections() const override;
    int numberOfRowsInSection(int section) const override;

    void handleUpdateResumeSuccessBack(ResumeSavedAction callback);

    Q_INVOKABLE void fieldEdited(const QString &key, const QString &text);
    Q_INVOKABLE void didSelectRow(int section, int row);
    Q_INVOKABLE void saveAction();

    // Picker results, written into the dictionary at once.
    Q_INVOKABLE void sexOrGradeSelected(const QString &key, int id);
    Q_INVOKABLE void birthdaySelected(const QDate &date);
    Q_INVOKABLE void jobTypesSelected(const QStringList &ids);
    Q_INVOKABLE void freeTimesSelected(const QString &freeTimes);
    void citySelected(int cityId, const QString &name);
    void schoolSelected(int schoolId, const QString &name);

  signals:
    void resumeChanged();

  protected:
    void viewDidLoad() override;

  private:
    void loadResume();
    void handleLoadReply(const ZRReply &reply);
    // A save the server took: the stored student gets isResume 1 and the sex sent, and the window
    // says so. Needs no screen.
    static void storeSavedResume(const ZRReply &reply, int sex);
    void handleSaveReply(const ZRReply &reply);
    void fillViews();
    void showPicker(PopupView *picker);
    QString displayText(const QString &key) const;
    void showResume();

    QJsonObject m_resumeDic;
    QHash<QString, QString> m_fields;
    QVariantMap m_displayTexts; // the pickers' texts by key, as of the last change
    std::function<void()> m_updateSuccess;
    bool m_saving = false;
    QPointer<PopupView> m_picker; // the picker while it shows
    MyLoadingView *m_loadingView;
};

} // namespace kelo
