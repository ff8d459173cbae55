#include "DoTaskViewController.h"

#include "AppContext.h"
#include "ProjectUtil.h"
#include "base/NavigationController.h"
#include "base/NotificationCenter.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "client/UploadJpeg.h"
#include "client/ZRWebClient.h"
#include "db/LocalDicDataBaseManager.h"
#include "launch/ScreenMetrics.h"
#include "quickearn/TaskShare.h"
#include "photos/PhotoLibrary.h"
#include "records/ZRStatuses.h"
#include "widgets/MyLoadingView.h"
#include "widgets/ViewFeedback.h"

#include <QFont>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace kelo {

namespace {
const QString kOverLimit = QStringLiteral("上传图片最多不超过10张");

QList<QUrl> addressesOf(const QString &joined)
{
    QList<QUrl> out;
    if (joined.isEmpty())
        return out;
    const QStringList parts = joined.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        const QString whole = ProjectUtil::getWholeImageUrlWithResponseUrl(part);
        if (!whole.isEmpty())
            out.append(QUrl(whole));
    }
    return out;
}
} // namespace

DoTaskViewController::DoTaskViewController(QObject *parent) : ModelViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("DoTaskViewController")));
    setHidesBottomBarWhenPushed(true);
    m_loadingView = new MyLoadingView(this);
}

DoTaskViewController::~DoTaskViewController() = default;

void DoTaskViewController::setTask(int id, const QString &taskName, double money)
{
    taskId = id;
    name = taskName;
    postMoney = money;
}

void DoTaskViewController::layoutSubViews()
{
    // The table's height is the screen's less the bars; QML lays it out.
}

void DoTaskViewController::firstLoad()
{
    getExecuteDetail();
}

// ---------------------------------------------------------------- load

void DoTaskViewController::getExecuteDetail()
{
    m_loadingView->showWithLoadingStatus(MyLoadingView::LoadingStatusLoading);
    QVariantMap params;
    params.insert(QStringLiteral("jobId"), taskId);
    ZRWebClient::getExecuteDetailWithParams(params, this, [this](const ZRReply &reply) {
        m_loadingView->hidden();
        const auto *detail = reply.as<ZRExecuteDetailResponse>();
        if (reply.code() == ZRCodeSuccess && detail) {
            m_detailInfo = detail->data;
            m_sampleUrls = addressesOf(m_detailInfo.samplePhoto);
            const bool editable = m_detailInfo.status == TaskRegiStatusInProgress
                || m_detailInfo.status == TaskRegiStatusRejected;
            if (!m_uploadImagesView) {
                // The grid's kind is fixed by the first successful load.
                m_uploadImagesView = new DoTaskUploadImagesView(
                    ScreenMetrics::screenWidth(), editable ? DoTaskUploadViewTypeEditable : DoTaskUploadViewTypeViewOnly, this);
                m_uploadImagesView->setSelectedImageView([this](int index) { tileTapped(index); });
                m_uploadImagesView->setReloadSuperView([this] {
                    ++m_tableRevision;
                    emit tableReloaded();
                });
                m_uploadImagesView->reloadData();
            }
            if (!editable && !m_uploadImagesView->isEditable())
                m_uploadImagesView->setScreenshots(addressesOf(m_detailInfo.screenshot));
            m_loaded = true;
            creatFootView();
            emit loadedChanged();
            ++m_tableRevision;
            emit tableReloaded();
        } else if (isSessionLost(reply.code())) {
            deleteLoginOf(reply);
            m_loadingView->showHandleReloadAction([this] {
                jumpToLoginAndSuccessAction([this] { getExecuteDetail(); });
            });
            m_loadingView->setLoadedText(QStringLiteral("vez，该帐号已在另一设备上登录！"));
            m_loadingView->setReloadTitle(QStringLiteral("点击重新登录"));
        } else {
            m_loadingView->showHandleReloadAction([this] { getExecuteDetail(); });
        }
    });
}

QVariantList DoTaskViewController::sections() const
{
    QVariantList out;
    if (!m_loaded)
        return out;
    out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("upload")},
                           {QStringLiteral("icon"), QStringLiteral("zxrw_scjt")},
                           {QStringLiteral("title"), QStringLiteral(" 上传图片")}});
    if (!m_detailInfo.carePoint.isEmpty())
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("notes")},
                               {QStringLiteral("icon"), QStringLiteral("zxrw_scsm")},
                               {QStringLiteral("title"), QStringLiteral(" 上传说明")}});
    if (!m_sampleUrls.isEmpty())
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("samples")},
                               {QStringLiteral("icon"), QStringLiteral("zxrw_tpck")},
                               {QStringLiteral("title"), QStringLiteral(" 图片参考")}});
    return out;
}

double DoTaskViewController::notesRowHeight() const
{
    QFont font;
    font.setPixelSize(13);
    return 40 + ProjectUtil::getAddHeightWithStrArr(QVariantList{m_detailInfo.carePoint}, font, 17,
                                                    ScreenMetrics::screenWidth() - 30);
}

QStringList DoTaskViewController::sampleUrls() const
{
    QStringList out;
    for (const QUrl &url : m_sampleUrls)
        out.append(url.toString());
    return out;
}

void DoTaskViewController::creatFootView()
{
    m_footVisible = true;
}

QString DoTaskViewController::submitTitle() const
{
    if (m_detailInfo.status == TaskRegiStatusInProgress)
        return QStringLiteral("提交");
    if (m_detailInfo.status == TaskRegiStatusRejected)
        return QStringLiteral("重新提交");
    return ProjectUtil::getTaskRegiStatusStrWithStatus(m_detailInfo.status);
}

QColor DoTaskViewController::submitColor() const
{
    return submitEnabled() ? QColor(248, 94, 55) : QColor(209, 209, 209);
}

bool DoTaskViewController::submitEnabled() const
{
    return m_detailInfo.status == TaskRegiStatusInProgress || m_detailInfo.status == TaskRegiStatusRejected;
}

// ---------------------------------------------------------------- taps and the sheet

void DoTaskViewController::tileTapped(int index)
{
    m_photosSource = PhotosSource::None;
    if (m_uploadImagesView->isEditable() && index == m_uploadImagesView->count()) {
        showActionSheet(QString(), {QStringLiteral("拍照"), QStringLiteral("从相册中选取")}, QStringLiteral("取消"), 0,
                        [this](int button) { actionSheetClickedButtonAtIndex(button); });
        return;
    }
    showPhotoBrowserWithIndex(index);
}

void DoTaskViewController::showPhotoBrowserWithIndex(int index)
{
    if (!m_uploadImagesView || index < 0 || index >= m_uploadImagesView->count())
        return;
    auto *browser = new PVPhotoBrowser(this, this);
    browser->displayActionButton = false;
    browser->displayNavArrows = true;
    browser->displaySelectionButtons = false;
    browser->enableGrid = false;
    browser->setStartOnGrid(false);
    browser->enableSwipeToDismiss = false;
    browser->autoPlayOnAppear = false;
    m_isShowThum = false;
    m_photosSource = m_uploadImagesView->isEditable() ? PhotosSource::Entries : PhotosSource::Shots;
    browser->setCurrentPhotoIndex(index);
    m_browser = browser;
    browser->presentFrom(this, true);
}

void DoTaskViewController::sampleTapped(int index)
{
    if (index < 0 || index >= m_sampleUrls.size())
        return;
    auto *browser = new PVPhotoBrowser(this, this);
    browser->displayActionButton = true;
    browser->displayNavArrows = true;
    browser->enableGrid = false;
    browser->setStartOnGrid(false);
    browser->enableSwipeToDismiss = false;
    browser->autoPlayOnAppear = false;
    m_isShowThum = false;
    m_photosSource = PhotosSource::Samples;
    m_sampleCopy = m_sampleUrls;
    browser->setCurrentPhotoIndex(index);
    m_browser = browser;
    browser->presentFrom(this, true);
}

void DoTaskViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex > 1 || !m_uploadImagesView)
        return;
    if (m_uploadImagesView->count() > kMaxPhotos - 1) {
        ViewFeedback::window()->makeToast(kOverLimit);
        return;
    }
    ImagePicker *picker = services::imagePicker();
    if (buttonIndex == 0 && picker->isSourceTypeAvailable(ImagePicker::SourceType::Camera)) {
        picker->pick(ImagePicker::SourceType::Camera, false, this,
                     [this](const ImagePicker::Result &result) { imagePickerDidFinish(result); });
        return;
    }
    openAlbumPicker();
}

void DoTaskViewController::imagePickerDidFinish(const ImagePicker::Result &result)
{
    if (result.cancelled || result.failed || result.original.isNull() || !m_uploadImagesView)
        return; // a cancelled camera adds nothing; a failed one has told the student already
    // The album may have filled the grid while the camera was open.
    if (m_uploadImagesView->count() >= kMaxPhotos) {
        ViewFeedback::window()->makeToast(kOverLimit);
        return;
    }
    m_uploadImagesView->appendEntry(QUrl(), result.original);
    m_uploadImagesView->reloadData();
}

void DoTaskViewController::openAlbumPicker()
{
    auto *browser = new PVPhotoBrowser(this, this);
    browser->displayActionButton = false;
    browser->displayNavArrows = true;
    browser->enableSwipeToDismiss = false;
    browser->autoPlayOnAppear = false;
    browser->displaySelectionButtons = true;
    browser->enableGrid = true;
    browser->setStartOnGrid(true);
    QPointer<PVPhotoBrowser> pending(browser);
    makeProgress(QStringLiteral("加载图片中..."));
    m_isShowThum = true;
    m_photosSource = PhotosSource::Album;
    m_albumUrls.clear();
    PhotoLibrary::current()->enumerateAssets(
        this,
        [this, pending](const QList<QUrl> &assets) {
            hiddenProgress();
            // Each asset goes in at the front: the last one enumerated comes first.
            m_albumUrls = assets;
            std::reverse(m_albumUrls.begin(), m_albumUrls.end());
            if (!pending)
                return;
            pending->setCurrentSelectedCounts(m_uploadImagesView ? m_uploadImagesView->count() : 0);
            m_browser = pending;
            pending->presentFrom(this, true);
        },
        [this, pending] {
            hiddenProgress();
            m_photosSource = PhotosSource::None;
            delete pending.data();
            showAlert(QStringLiteral("提示"), QStringLiteral("访问相册失败，请在设置->隐私->相册中打开访问权限"),
                      {QStringLiteral("确定")});
        });
}

// ---------------------------------------------------------------- browser delegate

int DoTaskViewController::answeredOperations() const
{
    return ThumbPhotoAtIndex | IsPhotoSelectedAtIndex | PhotoAtIndexSelectedChanged | DidFinishModalPresentation
        | OverMaxSelectedCount;
}

int DoTaskViewController::numberOfPhotosInPhotoBrowser(PVPhotoBrowser *)
{
    switch (m_photosSource) {
    case PhotosSource::Album:
        return int(m_albumUrls.size());
    case PhotosSource::Entries:
    case PhotosSource::Shots:
        return m_uploadImagesView ? m_uploadImagesView->count() : 0;
    case PhotosSource::Samples:
        return int(m_sampleCopy.size());
    case PhotosSource::None:
        break;
    }
    return 0;
}

QUrl DoTaskViewController::albumUrlAtIndex(int index) const
{
    return m_photosSource == PhotosSource::Album && index >= 0 && index < m_albumUrls.size() ? m_albumUrls.at(index) : QUrl();
}

PVPhotoPtr DoTaskViewController::photoBrowserPhotoAtIndex(PVPhotoBrowser *browser, int index)
{
    if (index < 0 || index >= numberOfPhotosInPhotoBrowser(browser))
        return {};
    switch (m_photosSource) {
    case PhotosSource::Album:
        return PVPhoto::photoWithURL(m_albumUrls.at(index));
    case PhotosSource::Entries:
        return PVPhoto::photoWithImage(m_uploadImagesView->entries().at(index).image);
    case PhotosSource::Shots:
        return PVPhoto::photoWithURL(m_uploadImagesView->screenshots().at(index));
    case PhotosSource::Samples:
        return PVPhoto::photoWithURL(m_sampleCopy.at(index));
    case PhotosSource::None:
        break;
    }
    return {};
}

PVPhotoPtr DoTaskViewController::photoBrowserThumbPhotoAtIndex(PVPhotoBrowser *, int index)
{
    if (!m_isShowThum)
        return {};
    const QUrl url = albumUrlAtIndex(index);
    return url.isEmpty() ? PVPhotoPtr() : PVPhoto::photoWithURL(url);
}

bool DoTaskViewController::photoBrowserIsPhotoSelectedAtIndex(PVPhotoBrowser *, int index)
{
    if (!m_isShowThum || !m_uploadImagesView)
        return false;
    const QUrl url = albumUrlAtIndex(index);
    return !url.isEmpty() && m_uploadImagesView->isContainUrl(url);
}

void DoTaskViewController::photoBrowserPhotoAtIndexSelectedChanged(PVPhotoBrowser *, int index, bool selected)
{
    const QUrl url = albumUrlAtIndex(index);
    if (url.isEmpty() || !m_uploadImagesView)
        return;
    if (selected) {
        if (!m_uploadImagesView->isContainUrl(url))
            m_uploadImagesView->appendEntry(url);
    } else {
        m_uploadImagesView->deleteUrlWithUrl(url);
    }
}

void DoTaskViewController::photoBrowserOverMaxSelectedCount(PVPhotoBrowser *browser)
{
    if (browser)
        browser->makeToast(kOverLimit);
}

void DoTaskViewController::photoBrowserDidFinishModalPresentation(PVPhotoBrowser *browser)
{
    const bool fromAlbum = m_isShowThum;
    m_photosSource = PhotosSource::None;
    m_albumUrls.clear();
    m_sampleCopy.clear();
    if (fromAlbum)
        lookUpAlbumPicks();
    if (browser)
        browser->dismissViewControllerAnimated(true);
}

void DoTaskViewController::lookUpAlbumPicks()
{
    if (!m_uploadImagesView)
        return;
    QList<UploadPhotoEntry> asked;
    for (const UploadPhotoEntry &entry : m_uploadImagesView->entries())
        if (!entry.url.isEmpty())
            asked.append(entry); // camera shots have no address: nothing to look up
    if (asked.isEmpty()) {
        m_uploadImagesView->reloadData();
        return;
    }
    m_pendingLookups += int(asked.size());
    for (const UploadPhotoEntry &entry : std::as_const(asked)) {
        const quint64 id = entry.id;
        auto answered = [this] {
            if (--m_pendingLookups == 0)
                m_uploadImagesView->reloadData();
        };
        // Each answer goes into the entry it was asked for, whatever order the answers come in,
        // and only while that entry is still in the grid.
        PhotoLibrary::current()->assetForUrl(
            entry.url, this,
            [this, id, answered](bool found, const QImage &image) {
                if (found && !image.isNull())
                    m_uploadImagesView->setImageForEntry(id, image);
                answered();
            },
            answered);
    }
}

// ---------------------------------------------------------------- submission

void DoTaskViewController::postTaskAction()
{
    if (!m_uploadImagesView || !submitEnabled() || m_submitting)
        return;
    const QList<UploadPhotoEntry> entries = m_uploadImagesView->entries();
    if (entries.isEmpty()) {
        makeToast(QStringLiteral("请上传至少一张图片"));
        return;
    }
    // Nothing is left out of an upload that reports success.
    if (m_pendingLookups > 0) {
        makeToast(QStringLiteral("图片读取中，请稍候提交"));
        return;
    }
    for (const UploadPhotoEntry &entry : entries) {
        if (entry.image.isNull()) {
            makeToast(QStringLiteral("有图片无法读取，请删除后重新选择"));
            return;
        }
    }
    m_submitting = true;
    makeProgress(QStringLiteral("提交中..."));
    QList<QImage> images;
    for (const UploadPhotoEntry &entry : entries)
        images.append(entry.image);
    // Photos the server took are told on the window and my tasks reload even when the student left
    // during the upload; only the way on needs this screen.
    QPointer<DoTaskViewController> self(this);
    ZRWebClient::Success answered = outlivingReply(
        {},
        [this](const ZRReply &reply) {
            m_submitting = false;
            hiddenProgress();
            if (reply.code() != ZRCodeSuccess) {
                makeToast(reply.codeInfo());
                return;
            }
            finishSubmission();
        },
        toastOnSuccess(submittedText(), UpdateMyTaskListNotification));
    const int task = taskId;
    // JPEG encoding of up to ten photos takes long enough to stall the screen: off the main thread.
    // The encoding is the submission's first step, not the screen's: going back while it runs
    // still sends the photos, so the watcher belongs to no screen.
    auto *watcher = new QFutureWatcher<QVariantList>;
    connect(watcher, &QFutureWatcher<QVariantList>::finished, watcher, [self, watcher, task, answered] {
        watcher->deleteLater();
        const QVariantList photos = watcher->result();
        // A photo that would not encode is never left out of an upload that reports success.
        if (photos.isEmpty()) {
            const QString unreadable = QStringLiteral("有图片无法处理，请删除后重新选择");
            if (self && self->isStillShown()) {
                self->m_submitting = false;
                self->hiddenProgress();
                self->makeToast(unreadable);
            } else {
                ViewFeedback::window()->makeToast(unreadable);
            }
            return;
        }
        QVariantMap params;
        params.insert(QStringLiteral("param"), QVariantMap{{QStringLiteral("jobId"), task}});
        params.insert(QStringLiteral("photos"), photos);
        ZRWebClient::postTaskWithParams(params, nullptr, answered, [self](qint64 sent, qint64 total) {
            if (self && self->isStillShown() && total > 0 && self->m_submitting)
                self->makeProgress(QStringLiteral("提交中...\n%1%").arg(int(sent * 100 / total)));
        });
    });
    watcher->setFuture(QtConcurrent::run([images] {
        QVariantList out;
        for (const QImage &image : images) {
            const QByteArray jpeg = ZRWebClient::uploadJpeg(image);
            if (jpeg.isEmpty())
                return QVariantList(); // e.g. a side past JPEG's 65,500 pixels
            out.append(jpeg);
        }
        return out;
    }));
}

void DoTaskViewController::finishSubmission()
{
    // The way back is to the screen the task detail that opened this one was reached from: found
    // by who sits under whom, since the same screens can stand at any depth (the apply alert's
    // "去查看" puts My tasks over a task detail over the task list).
    NavigationController *nav = navigationController();
    const QList<ViewController *> stack = nav ? nav->viewControllers() : QList<ViewController *>();
    const qsizetype here = stack.indexOf(this);
    ViewController *reachedFrom = here >= 2 ? stack.at(here - 2) : nullptr;
    if (reachedFrom && reachedFrom->isKindOfClass(QStringLiteral("MyTaskViewController"))) {
        ViewFeedback::window()->makeToast(submittedText());
        nav->popToViewController(reachedFrom, true);
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(UpdateMyTaskListNotification));
    } else if (reachedFrom && reachedFrom->isKindOfClass(QStringLiteral("QuickEarnViewController"))) {
        nav->popToViewController(reachedFrom, true);
        NotificationCenter::defaultCenter()->postNotificationName(QString::fromLatin1(JumpToMyTaskListNotification));
    } else {
        // Any other way here: the student still learns that it went through.
        ViewFeedback::window()->makeToast(submittedText());
    }
}

void DoTaskViewController::shareAction()
{
    TaskShare::present(this, taskId, name, postMoney);
}

} // namespace kelo
