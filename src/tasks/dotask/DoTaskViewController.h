#pragma once
// The photo submission ("上传图片"): what the task asks for (upload notes, sample photos), the
// student's photos (editable while the sign-up is in progress or rejected, else the submitted
// screenshots read-only), adding photos from the camera or the album picker, and the one
// multipart upload. After a successful upload it returns to My tasks or to the task list.
#include "DoTaskUploadImagesView.h"
#include "base/ModelViewController.h"
#include "photobrowser/PVPhotoBrowser.h"
#include "photobrowser/PVPhotoBrowserDelegate.h"
#include "photos/ImagePicker.h"
#include "records/ZRExecuteDetailResponse.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

Q_MOC_INCLUDE("widgets/MyLoadingView.h")

namespace kelo {

class MyLoadingView;

class DoTaskViewController : public ModelViewController, public PVPhotoBrowserDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(DoTaskController)
    QML_UNCREATABLE("screens are made in C++")
    // Handed over by the opener before the screen loads.
    Q_PROPERTY(int taskId MEMBER taskId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double postMoney MEMBER postMoney)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY loadedChanged)
    Q_PROPERTY(QString carePoint READ carePoint NOTIFY loadedChanged)
    Q_PROPERTY(double notesRowHeight READ notesRowHeight NOTIFY loadedChanged)
    Q_PROPERTY(QStringList sampleUrls READ sampleUrls NOTIFY loadedChanged)
    Q_PROPERTY(kelo::DoTaskUploadImagesView *uploadImagesView READ uploadImagesView NOTIFY loadedChanged)
    Q_PROPERTY(bool footVisible READ footVisible NOTIFY loadedChanged)
    Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY loadedChanged)
    Q_PROPERTY(QColor submitColor READ submitColor NOTIFY loadedChanged)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY loadedChanged)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
    Q_PROPERTY(int tableRevision READ tableRevision NOTIFY tableReloaded)
public:
    explicit DoTaskViewController(QObject *parent = nullptr);
    ~DoTaskViewController() override;

    // --- set by the opener
    int taskId = 0;
    QString name;
    double postMoney = 0;
    Q_INVOKABLE void setTask(int taskId, const QString &name, double postMoney);

    bool isLoaded() const { return m_loaded; }
    const ZRExecuteDetailInfo &detailInfo() const { return m_detailInfo; }
    QVariantList sections() const;
    QString carePoint() const { return m_detailInfo.carePoint; }
    double notesRowHeight() const;
    QStringList sampleUrls() const;
    DoTaskUploadImagesView *uploadImagesView() const { return m_uploadImagesView; }
    bool footVisible() const { return m_footVisible; }
    QString submitTitle() const;
    QColor submitColor() const;
    bool submitEnabled() const;
    MyLoadingView *loadingView() const { return m_loadingView; }
    int tableRevision() const { return m_tableRevision; }
    bool isShowThum() const { return m_isShowThum; }
    int pendingLookups() const { return m_pendingLookups; }
    PVPhotoBrowser *presentedBrowser() const { return m_browser; }

    // --- actions
    Q_INVOKABLE void getExecuteDetail();
    Q_INVOKABLE void sampleTapped(int index);
    // The add sheet's answer: 0 "拍照", 1 "从相册中选取", 2 cancel.
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    // The camera's answer (the image picker's): the photo as taken, or a cancel.
    void imagePickerDidFinish(const ImagePicker::Result &result);
    Q_INVOKABLE void postTaskAction();
    Q_INVOKABLE void shareAction();

    // --- PVPhotoBrowserDelegate
    int answeredOperations() const override;
    int numberOfPhotosInPhotoBrowser(PVPhotoBrowser *browser) override;
    PVPhotoPtr photoBrowserPhotoAtIndex(PVPhotoBrowser *browser, int index) override;
    PVPhotoPtr photoBrowserThumbPhotoAtIndex(PVPhotoBrowser *browser, int index) override;
    bool photoBrowserIsPhotoSelectedAtIndex(PVPhotoBrowser *browser, int index) override;
    void photoBrowserPhotoAtIndexSelectedChanged(PVPhotoBrowser *browser, int index, bool selected) override;
    void photoBrowserDidFinishModalPresentation(PVPhotoBrowser *browser) override;
    void photoBrowserOverMaxSelectedCount(PVPhotoBrowser *browser) override;

    static constexpr int kMaxPhotos = 10;
    // The window's word for photos the server took.
    static QString submittedText() { return QStringLiteral("提交成功"); }

signals:
    void loadedChanged();
    void tableReloaded();

protected:
    void layoutSubViews() override;
    void firstLoad() override;

private:
    enum class PhotosSource { None, Album, Entries, Shots, Samples };
    void creatFootView();
    void tileTapped(int index);
    void showPhotoBrowserWithIndex(int index);
    void openAlbumPicker();
    void lookUpAlbumPicks();
    QUrl albumUrlAtIndex(int index) const;
    void finishSubmission();

    ZRExecuteDetailInfo m_detailInfo;
    bool m_loaded = false;
    bool m_footVisible = false;
    QList<QUrl> m_sampleUrls;
    DoTaskUploadImagesView *m_uploadImagesView = nullptr;
    MyLoadingView *m_loadingView = nullptr;
    int m_tableRevision = 0;

    PhotosSource m_photosSource = PhotosSource::None;
    QList<QUrl> m_albumUrls;
    QList<QUrl> m_sampleCopy;
    bool m_isShowThum = false;
    QPointer<PVPhotoBrowser> m_browser;
    int m_pendingLookups = 0;
    bool m_submitting = false;
};

} // namespace kelo
