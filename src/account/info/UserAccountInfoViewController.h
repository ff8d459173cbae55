#pragma once
// "个人信息": the signed-in student's avatar and nickname, and the way to the password change.
// Row 0 offers "拍照" / "从相册中选取" / "取消"; the picked picture (its edited square, else the
// original, as JPEG made from pixels off the main thread: nothing of the file's metadata goes out) is
// uploaded, and on 200 the avatar and the stored student's photoscale follow the server's path.
// The nickname is edited in
// place (an edit is accepted while the field's length plus the inserted length stays within 12; the
// replaced part is not subtracted); Return sends it, an empty one toasts "请输入昵称". Each success
// rewrites the stored student record with the token kept, also when the student left meanwhile.
// A 200 whose data is not a non-empty text never empties the nickname or the avatar: they keep the
// text sent and the old path.
#include "base/ModelTableViewController.h"
#include "photos/ImagePicker.h"

#include <QString>
#include <QUrl>

class ZRReply;

namespace kelo {

class UserAccountInfoViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(UserAccountInfoController)
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY avatarUrlChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY nameTextChanged)
    Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)
  public:
    static constexpr int kMaxNameLength = 12;
    // Action sheet buttons.
    enum SheetButton { SheetCamera = 0, SheetLibrary = 1, SheetCancel = 2 };

    explicit UserAccountInfoViewController(QObject *parent = nullptr);

    // The remote avatar; empty while the student has none (the placeholder "user_mjtx" shows).
    QUrl avatarUrl() const { return m_avatarUrl; }
    QString nameText() const { return m_nameText; }
    int maxNameLength() const { return kMaxNameLength; }

    // Rows: 0 the avatar (action sheet), 1 the nickname (edited in place), 2 the password change.
    Q_INVOKABLE void didSelectRowAtIndex(int row);
    // The nickname rule: may `insertedLength` characters go into a field of `currentLength`?
    Q_INVOKABLE static bool shouldChangeCharacters(int currentLength, int insertedLength);
    Q_INVOKABLE void nameEdited(const QString &text);
    Q_INVOKABLE void nameFieldReturn();
    // The nickname update with a given text.
    void changeUserNickNameWith(const QString &name);

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 3 : 0; }

  signals:
    void avatarUrlChanged();
    void nameTextChanged();

  protected:
    void viewDidLoad() override;

  private:
    void actionSheetClicked(int buttonIndex);
    void didFinishPicking(const ImagePicker::Result &result);
    // The picture as the upload sends it; empty when it cannot be encoded. Runs on a worker.
    static QByteArray avatarJpeg(const QImage &image);
    void uploadAvatar(int studentId, const QByteArray &jpeg);
    void handleAvatarReply(const ZRReply &reply);
    // The nickname as the server stored it (its reply's text), else the one sent.
    static QString storedName(const ZRReply &reply, const QString &sent);
    void handleNameReply(const ZRReply &reply, const QString &sent);
    void setNameText(const QString &text);
    void showAvatar(const QString &photoscale);

    QUrl m_avatarUrl;
    QString m_nameText;
    bool m_uploading = false;
    bool m_renaming = false;
};

} // namespace kelo
