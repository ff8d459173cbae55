#pragma once
// The base of the two job pages a student signs up from (the job detail and the express-job
// detail): the job handed over by id, and the bottom bar that shows once the job is in, four
// buttons to a screen width, with the favourite button (JobDetailActions::toggleFavorite).
#include "JobDetailScreen.h"

namespace kelo {

class SignUpJobScreen : public JobDetailScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    Q_PROPERTY(bool bottomViewHidden READ isBottomViewHidden NOTIFY detailChanged)
    Q_PROPERTY(bool bottomCollectBtnSelected READ isBottomCollectBtnSelected NOTIFY collectChanged)
    Q_PROPERTY(qreal bottmBtnWidth READ bottmBtnWidth NOTIFY screenWidthChanged)
public:
    int jobId() const { return m_jobId; }
    void setJobId(int jobId);

    bool isBottomViewHidden() const { return !m_loaded; }
    bool isBottomCollectBtnSelected() const { return m_collectSelected; }
    qreal bottmBtnWidth() const { return screenWidth() / 4; }

    Q_INVOKABLE void collectJobAction();

signals:
    void jobIdChanged();
    void collectChanged();

protected:
    // `favoriteType`: the job's type in the favourite requests (1 part-time, 2 express).
    SignUpJobScreen(int favoriteType, QObject *parent);

    void setCollectSelected(bool selected);
    // A favourite request the server refused: the error rule.
    virtual void favoriteFailed(const ZRReply &reply);

    int m_jobId = 0;

private:
    const int m_favoriteType;
    bool m_collectSelected = false;
};

} // namespace kelo
