#pragma once
// The base of the screens that load one record with a strip of job cards below it (the job and
// express-job details, the two sign-up details, the employer's page): the loading overlay, the
// strip, whether the record is in, the width the row heights follow, and the combined load whose
// older replies are dropped. A tapped card opens its similar job unless the screen says otherwise.
#include "JobDetailActions.h"
#include "JobListScrollView.h"
#include "base/ModelViewController.h"
#include "client/ZRReply.h"
#include "widgets/MyLoadingView.h"

#include <QPointer>
#include <QVariantMap>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class DetailScreen : public ModelViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(kelo::JobListScrollView *jobListScrollView READ jobListScrollView CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY detailChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
public:
    explicit DetailScreen(QObject *parent = nullptr);

    MyLoadingView *loadingView() const { return m_loadingView; }
    JobListScrollView *jobListScrollView() const { return m_jobListScrollView; }
    bool isLoaded() const { return m_loaded; }
    qreal screenWidth() const { return m_screenWidth; }
    // A width of 0 or less (a view not laid out yet) keeps the last one.
    void setScreenWidth(qreal width);

    // A tapped card of the strip.
    virtual void jobListScrollViewDidSelected(int index);

signals:
    void detailChanged();
    void screenWidthChanged();

protected:
    // JobDetailActions::loadDetail on this screen's overlay: a reply of type Response carrying its
    // `detail` hands its data to `show`; the reload calls `again` on the screen while it is alive.
    template <class Response, class Screen, class Show>
    void loadDetail(void (Screen::*again)(), JobDetailActions::DetailRequest request, const QVariantMap &params,
                    Show show, JobDetailActions::LostSession lost = JobDetailActions::LostSession::Reload)
    {
        QPointer<Screen> self(static_cast<Screen *>(this));
        JobDetailActions::loadDetail(
            this, m_loadingView, m_loadSerial, request, params,
            [show = std::move(show)](const ZRReply &reply) {
                const auto *response = reply.as<Response>();
                if (response)
                    show(response->data);
                return response != nullptr;
            },
            [self, again] {
                if (self)
                    (self.data()->*again)();
            },
            lost);
    }

    bool m_loaded = false;

private:
    MyLoadingView *m_loadingView = nullptr;
    JobListScrollView *m_jobListScrollView = nullptr;
    qreal m_screenWidth = 375;
    int m_loadSerial = 0;
};

} // namespace kelo
