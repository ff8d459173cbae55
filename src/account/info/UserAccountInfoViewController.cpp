#include "UserAccountInfoViewController.h"

#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "client/UploadJpeg.h"
#include "client/ZRWebClient.h"
#include "store/ProjectUtilStore.h"

#include <QFutureWatcher>
#include <QJsonValue>
#include <QtConcurrent/QtConcurrentRun>

namespace kelo {

namespace {
// The reply's data when it is a non-empty text, else a null text.
QString replyText(const ZRReply &reply)
{
    if (const auto *normal = reply.as<ZRNomalResponse>())
        if (normal->data.isString() && !normal->data.toString().isEmpty())
            return normal->data.toString();
    return QString();
}
} // namespace

UserAccountInfoViewController::UserAccountInfoViewController(QObject *parent) : ModelTableViewController(parent)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Account"), QStringLiteral("UserAccountInfoViewController")));
}

void UserAccountInfoViewController::viewDidLoad()
{
    ModelTableViewController::viewDidLoad();
    // Read once: changes made elsewhere show when the screen is opened again.
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    showAvatar(stu ? stu->photoscale : QString());
    setNameText(stu ? stu->loginName : QString());
}

void UserAccountInfoViewController::showAvatar(const QString &photoscale)
{
    const QUrl url = photoscale.isEmpty() ? QUrl()
                                          : QUrl(ProjectUtil::getWholeImageUrlWithResponseUrl(photoscale));
    if (url == m_avatarUrl)
        return;
    m_avatarUrl = url;
    emit avatarUrlChanged();
}

void UserAccountInfoViewController::setNameText(const QString &text)
{
    if (text == m_nameText)
        return;
    m_nameText = text;
    emit nameTextChanged();
}

void UserAccountInfoViewController::didSelectRowAtIndex(int row)
{
    endEditing();
    if (row == 0) {
        showActionSheet(QString(), {QStringLiteral("拍照"), QStringLiteral("从相册中选取")}, QStringLiteral("取消"), 0,
                        [this](int index) { actionSheetClicked(index); });
    } else if (row == 2) {
        pushStoryboardScreen(QStringLiteral("ChangeLoginPassViewController"), QStringLiteral("修改密码"));
    }
}

void UserAccountInfoViewController::actionSheetClicked(int buttonIndex)
{
    if (buttonIndex != SheetCamera && buttonIndex != SheetLibrary)
        return;
    ImagePicker *picker = services::imagePicker();
    // "拍照" without a camera opens the library, as every other choice does.
    const bool camera = buttonIndex == SheetCamera && picker->isSourceTypeAvailable(ImagePicker::SourceType::Camera);
    picker->pick(camera ? ImagePicker::SourceType::Camera : ImagePicker::SourceType::PhotoLibrary, true, this,
                 [this](const ImagePicker::Result &result) { didFinishPicking(result); });
}

void UserAccountInfoViewController::didFinishPicking(const ImagePicker::Result &result)
{
    if (result.cancelled || m_uploading)
        return;
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    if (!stu)
        return;
    // Without an edited picture the original goes up rather than nothing.
    const QImage image = result.edited.isNull() ? result.original : result.edited;
    if (image.isNull())
        return;
    m_uploading = true;
    makeProgress(QStringLiteral("上传中..."));
    // Encoding a camera-size photo takes long enough to stall the screen: off the main thread. The
    // watcher belongs to the screen, so a screen left meanwhile sends nothing.
    auto *watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher, id = stu->id] {
        watcher->deleteLater();
        uploadAvatar(id, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([image] { return avatarJpeg(image); }));
}

QByteArray UserAccountInfoViewController::avatarJpeg(const QImage &image)
{
    // What the request core makes of a picture: JPEG at full quality, clear parts laid on white.
    return ZRWebClient::uploadJpeg(image);
}

void UserAccountInfoViewController::uploadAvatar(int studentId, const QByteArray &jpeg)
{
    if (jpeg.isEmpty()) {
        // A picture JPEG cannot hold (a side past 65,500 pixels): nothing goes out.
        m_uploading = false;
        hiddenProgress();
        makeToast(QStringLiteral("无法读取这张图片"));
        return;
    }
    const QVariantMap params{
        {QStringLiteral("param"), QVariantMap{{QStringLiteral("id"), studentId}}},
        {QStringLiteral("photos"), QVariantList{QVariant(jpeg)}},
    };
    // An avatar the server took is stored even when the student left meanwhile, so the menus show it.
    ZRWebClient::updateUserAvatarWithParams(params, nullptr,
                                            outlivingReply(
                                                [](const ZRReply &reply) {
                                                    const QString path = replyText(reply);
                                                    if (reply.code() != ZRCodeSuccess || path.isNull())
                                                        return;
                                                    changeStudentOf(reply, [&path](ZRStudentInfo &stu) {
                                                        stu.photoscale = path;
                                                    });
                                                },
                                                [this](const ZRReply &reply) { handleAvatarReply(reply); }));
}

void UserAccountInfoViewController::handleAvatarReply(const ZRReply &reply)
{
    m_uploading = false;
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    if (const QString path = replyText(reply); !path.isNull())
        showAvatar(path);
    makeToast(QStringLiteral("上传成功"));
}

bool UserAccountInfoViewController::shouldChangeCharacters(int currentLength, int insertedLength)
{
    return currentLength + insertedLength <= kMaxNameLength;
}

void UserAccountInfoViewController::nameEdited(const QString &text)
{
    setNameText(text);
}

void UserAccountInfoViewController::nameFieldReturn()
{
    if (m_nameText.isEmpty()) {
        makeToast(QStringLiteral("请输入昵称"));
        return;
    }
    changeUserNickNameWith(m_nameText);
}

void UserAccountInfoViewController::changeUserNickNameWith(const QString &name)
{
    if (m_renaming)
        return;
    const std::optional<ZRStudentInfo> stu = ProjectUtil::getLoginStuInfo();
    if (!stu)
        return;
    m_renaming = true;
    endEditing();
    makeProgress(QStringLiteral("更新中..."));
    const QVariantMap params{{QStringLiteral("id"), stu->id}, {QStringLiteral("loginName"), name}};
    // A nickname the server took is stored even when the student left meanwhile, so the menus show it.
    ZRWebClient::updateLoginNameWithParams(
        params, nullptr,
        outlivingReply(
            [name](const ZRReply &reply) {
                if (reply.code() != ZRCodeSuccess)
                    return;
                const QString stored = storedName(reply, name);
                changeStudentOf(reply, [&stored](ZRStudentInfo &stu) { stu.loginName = stored; });
            },
            [this, name](const ZRReply &reply) { handleNameReply(reply, name); }));
}

QString UserAccountInfoViewController::storedName(const ZRReply &reply, const QString &sent)
{
    const QString stored = replyText(reply);
    return stored.isNull() ? sent : stored;
}

void UserAccountInfoViewController::handleNameReply(const ZRReply &reply, const QString &sent)
{
    m_renaming = false;
    hiddenProgress();
    if (reply.code() != ZRCodeSuccess) {
        handleErrorWithErrorResponse(reply);
        return;
    }
    setNameText(storedName(reply, sent));
    makeToast(QStringLiteral("更新成功"));
}

} // namespace kelo
