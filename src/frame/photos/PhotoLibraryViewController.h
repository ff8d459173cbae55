#pragma once
// The desktop image picker's library: a grid of the photo library's pictures (PhotoLibrary::current(),
// the pictures folder), presented modally by the desktop image picker. The library lists them on a
// worker; tapping a picture answers with its full-screen image, "取消" with nothing.
#include "base/ViewController.h"

#include <QImage>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kelo {

class PhotoLibraryViewController : public ViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoLibraryController)
    Q_PROPERTY(QList<QUrl> photos READ photos NOTIFY photosChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY photosChanged)
  public:
    using Answer = std::function<void(const QImage &picked)>; // a null image: cancelled

    explicit PhotoLibraryViewController(QObject *parent = nullptr);

    void setAnswer(Answer answer) { m_answer = std::move(answer); }

    QList<QUrl> photos() const { return m_photos; }
    bool isLoading() const { return m_loading; }

    Q_INVOKABLE void selectPhotoAtIndex(int index);
    Q_INVOKABLE void cancelAction();

  signals:
    void photosChanged();

  protected:
    void viewDidLoad() override;

  private:
    void finish(const QImage &image);

    QList<QUrl> m_assets; // the library's addresses
    QList<QUrl> m_photos; // what the grid shows for each
    bool m_loading = false;
    Answer m_answer;
};

} // namespace kelo
