#pragma once
// The loading overlay of one host (a list or a screen's main view): pulsing dots while the first
// page loads, a no-data look, or a failure look with a reload button. A controller keeps one per
// host and calls the operations; MyLoadingView.qml renders it centred over the host.
// A host has at most one overlay: showing again replaces the one shown.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class MyLoadingView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoadingViewState)
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    // The status as given; look is 0, 1 or 2 (any unknown status shows the failure look).
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(int look READ look NOTIFY changed)
    Q_PROPERTY(QString loadedText READ loadedText WRITE setLoadedText NOTIFY changed)
    Q_PROPERTY(QString reloadTitle READ reloadTitle WRITE setReloadTitle NOTIFY changed)
    // "load_nodata", "load_fail" or empty for the dots.
    Q_PROPERTY(QString imageName READ imageName NOTIFY changed)
    Q_PROPERTY(bool hasReloadAction READ hasReloadAction NOTIFY changed)
    Q_PROPERTY(bool reloadButtonVisible READ reloadButtonVisible NOTIFY changed)
    Q_PROPERTY(qreal topInsert READ topInsert NOTIFY changed)
    // Grows by one per show, so the view fades each new overlay in even in the same status.
    Q_PROPERTY(int showSerial READ showSerial NOTIFY changed)
public:
    enum LoadingStatus { LoadingStatusLoading = 0, LoadingStatusNoData = 1, LoadingStatusFailed = 2 };
    Q_ENUM(LoadingStatus)

    static QString noDataText();   // "vez，没有你想要的数据哦！"
    static QString failedText();   // "vez，你的网络不给力哦！"
    static QString reloadText();   // "点击重新加载"

    explicit MyLoadingView(QObject *parent = nullptr);

    // Replaces any overlay of the host by a new one in the status, with the standard texts and no
    // reload callback (a failure look shown this way has no button).
    Q_INVOKABLE void showWithLoadingStatus(int status);
    // The failure look whose button runs the action (the overlay stays until the action hides it).
    void showHandleReloadAction(std::function<void()> action);
    // From QML: the failure look whose button emits reloadRequested.
    Q_INVOKABLE void showHandleReload();
    // Removes the overlay; without one nothing changes.
    Q_INVOKABLE void hidden();

    // The button: runs the reload callback, if any, and emits reloadRequested.
    Q_INVOKABLE void reloadBtnAction();
    // Moves the shown overlay down; each call adds again. A new show starts from 0.
    Q_INVOKABLE void setTopInsert(qreal amount);

    bool isShown() const { return m_shown; }
    int status() const { return m_status; }
    int look() const;
    QString loadedText() const { return m_loadedText; }
    void setLoadedText(const QString &text);
    QString reloadTitle() const { return m_reloadTitle; }
    void setReloadTitle(const QString &title);
    QString imageName() const;
    bool hasReloadAction() const { return m_hasReloadAction; }
    bool reloadButtonVisible() const { return m_shown && look() == LoadingStatusFailed && m_hasReloadAction; }
    qreal topInsert() const { return m_topInsert; }
    int showSerial() const { return m_showSerial; }

signals:
    void changed();
    void reloadRequested();

private:
    void showNew(int status, std::function<void()> action, bool hasAction);

    bool m_shown = false;
    int m_status = LoadingStatusLoading;
    QString m_loadedText;
    QString m_reloadTitle;
    std::function<void()> m_reloadAction;
    bool m_hasReloadAction = false;
    qreal m_topInsert = 0;
    int m_showSerial = 0;
};

} // namespace kelo
