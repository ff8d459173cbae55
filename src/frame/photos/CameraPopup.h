#pragma once
// The desktop's camera: a picture-file dialog in the window's pop-up slot. The file the student
// chooses is the photo "as taken"; it is read on a worker (EXIF turn applied, full size) and
// handed over once. Closing the dialog, or a tap outside it, is a cancelled camera.
#include "base/PopupView.h"

#include <QImage>
#include <QUrl>
#include <functional>

namespace kelo {

class CameraPopup : public PopupView {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraPopup)
    QML_UNCREATABLE("made by the desktop image picker")
  public:
    using Answer = std::function<void(const QImage &shot)>; // a null image: cancelled or unreadable

    explicit CameraPopup(Answer answer, QObject *parent = nullptr);

    // The dialog's answers.
    Q_INVOKABLE void fileChosen(const QUrl &fileUrl);
    Q_INVOKABLE void cancelAction();

    // The picture in a file as the camera would hand it over: turned by its EXIF orientation,
    // not scaled; null when the file is not a readable picture.
    static QImage imageAsTaken(const QString &path);

  private:
    void finish(const QImage &image);

    Answer m_answer;
    bool m_reading = false;
};

} // namespace kelo
