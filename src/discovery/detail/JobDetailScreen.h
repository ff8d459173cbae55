#pragma once
// The base of the screens about one job (the job and express-job details and the two sign-up
// details): the head, the rows and, when there are similar jobs, their strip as sections; the QQ
// chat with the job's number, the customer-service call, the route to the job and its share.
// The view lays its rows out with rowHeights, so heightForRow is where a row's height is decided.
#include "DetailScreen.h"

#include <QVariantList>

namespace kelo {

class JobDetailScreen : public DetailScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int numberOfSections READ numberOfSections NOTIFY detailChanged)
    // The height of every row by section ([section][row]); worked out again when the record or
    // the width changes.
    Q_PROPERTY(QVariantList rowHeights READ rowHeights NOTIFY rowHeightsChanged)
public:
    explicit JobDetailScreen(QObject *parent = nullptr);

    // 0 before the load; the head and the rows, and the strip when it has jobs.
    int numberOfSections() const;
    virtual int numberOfRowsInSection(int section) const = 0;
    virtual qreal heightForRow(int section, int row) const = 0;
    QVariantList rowHeights() const { return m_rowHeights; }

    Q_INVOKABLE void qqBtnAction();
    Q_INVOKABLE void phoneBtnAction();
    // The route screen to the job (nothing before the load).
    Q_INVOKABLE void routePlanAction();
    // The share panel for the job (nothing before the load).
    Q_INVOKABLE void shareJobAction();
    // The job's share link, or an empty text when the share dictionary has no host for it.
    QString shareLink() const;

signals:
    void rowHeightsChanged();

protected:
    // What the actions take from the screen's record; the share page is "detail" for a part-time
    // job, "expressDetail" for an express job.
    struct JobFacts {
        QString sharePage;
        int shareId = 0;
        QString name;
        int pay = 0;
        int payUnit = 0;
        QString qq;
        double lat = 0;
        double lon = 0;
        QString address;
    };
    virtual JobFacts jobFacts() const = 0;

private:
    void updateRowHeights();

    QVariantList m_rowHeights;
};

} // namespace kelo
