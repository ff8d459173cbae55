#pragma once
// The jobs tab (tab 2): the part-time jobs of the current city, paged, narrowed by the three
// filters of the drop-down panel (job type, district, screen condition). In its bar the side-menu
// buttons with the avatar, and the city, which opens the city picker; the city change is picked up
// at the next appearance (selections emptied, page 1, the old rows kept until the reply).
// UpdateJobListNotification reloads page 1, also while the tab is hidden. The list is a ListPaging
// with the jobs-tab settings of JobListPaging; a failed page shows the failure overlay only (no
// toast, and a lost session is not handled here). JobViewController.qml lays the screen out.
#include "JobSelectedView.h"
#include "base/CityTabScreen.h"
#include "paging/ListPaging.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kelo {

// What one load's filter values are made from: copies taken on the main thread when it starts.
struct JobFilterSelections {
    QVariantList jobTypes;
    QVariantList areas;
    QVariantList conditions;
    int cityId = 0;
};

class JobViewController : public CityTabScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobsController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::ListPaging *paging READ paging CONSTANT)
    Q_PROPERTY(kelo::JobSelectedView *selectedView READ selectedView CONSTANT)
    // The three filter buttons: {tag, title, image}.
    Q_PROPERTY(QVariantList filterButtons READ filterButtons CONSTANT)
    Q_PROPERTY(QString tabBarSelectedImage READ tabBarSelectedImage CONSTANT)
public:
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kFilterBarHeight = 40;
    // The back-to-top button shows while the list moves up from further down than this.
    static constexpr qreal kScrollTopThreshold = 20;

    Q_INVOKABLE explicit JobViewController(QObject *parent = nullptr);
    ~JobViewController() override;

    // --- loading
    Q_INVOKABLE void getJobList();
    void dealWithBackList(const QVariantList &page) { m_paging->dealWithBackList(page); }
    // The value of one selection (kind index 0 job type, 1 district, 2 screen condition) against a
    // fresh read of its list for the stored current city.
    static QString dealWithTypeArr(const QVariantList &selected, int type);
    // The request's keys for those selections: cityId, jobtypes, areas, pattern. Reads only the
    // local dictionaries and the city database, so it may run on a worker.
    static QVariantMap filterParams(const JobFilterSelections &selections);
    // Copies of the three selections and the stored city, as a load starts.
    JobFilterSelections currentSelections() const;
    void updateJobListNotiAction();

    // --- bar and filter buttons
    Q_INVOKABLE void topBtnAction(int tag);

    // --- list
    Q_INVOKABLE void didSelectRowAtIndex(int index);

    QVariantList jobTypeSelectedArr() const { return m_jobTypeSelectedArr; }
    QVariantList areaSelectedArr() const { return m_areaSelectedArr; }
    QVariantList autoChooseSelectedArr() const { return m_autoChooseSelectedArr; }

    ListPaging *paging() const { return m_paging; }
    JobSelectedView *selectedView() const { return m_selectedView; }
    QVariantList filterButtons() const;
    QString tabBarSelectedImage() const override { return QStringLiteral("menu_jianzhi_focus"); }

protected:
    void firstLoad() override;
    void cityDidChange() override;

private:
    void storeSelection(int tag, const QVariantList &selected);
    void clearSelections();

    ListPaging *m_paging = nullptr;
    JobSelectedView *m_selectedView = nullptr;
    QVariantList m_jobTypeSelectedArr;
    QVariantList m_areaSelectedArr;
    QVariantList m_autoChooseSelectedArr;
};

} // namespace kelo
