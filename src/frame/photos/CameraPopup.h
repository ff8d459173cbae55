#pragma once
// The desktop's camera: a picture-file dialog in the window's pop-up slot. The file the student
// chooses is the photo "as taken"; it is read on a worker (EXIF turn applied, full size up to the
// decode cap, halved beyond it) and handed over once. Closing the dialog, or a tap outside it, is a
// cancelled camera; a file that is no readable picture is a failure, told by a toast.
#include "base/PopupView.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>
#include <functional>

namespace kelo {

class CameraPopup : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraPopup)
    QML_UNCREATABLE("made by the desktop image picker")
  public:
    // A null shot: cancelled, or `failed` when the chosen file could not be read.
    using Answer = std::function<void(const QImage &shot, bool failed)>;

    explicit CameraPopup(Answer answer, QObject *parent = nullptr);

    // Called by the dialog's screen `content` once Qt's file dialog is open in its window: the
    // dialog's list makes each file's row with `row` (the screen's own, laid out for a phone-wide
    // window), and the screen's `shownDialog` is the dialog those rows answer to.
    Q_INVOKABLE void useOwnFileRows(QQuickItem *content, QQmlComponent *row);

    // The dialog's answers.
    Q_INVOKABLE void fileChosen(const QUrl &fileUrl);
    Q_INVOKABLE void cancelAction();

    // The picture in a file as the camera would hand it over: turned by its EXIF orientation,
    // full size within ImageDecoder's cap; null when the file is not a readable picture.
    static QImage imageAsTaken(const QString &path);

    // The toast for a chosen file that could not be read.
    static QString unreadableText() { return QStringLiteral("无法读取这张图片"); }

  private:
    void finish(const QImage &image, bool failed = false);

    Answer m_answer;
    bool m_reading = false;
};

} // namespace kelo
