#pragma once
// The desktop photo library: a grid of the pictures in one folder (KELO_PICTURES_DIR, else the
// user's Pictures folder), presented modally by the desktop image picker. The folder is listed on a
// worker and handed back to the main thread; tapping a picture answers with it, "取消" with nothing.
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

    // The folder the desktop library shows.
    static QString picturesFolder();
    // Picture files under the folder (also in sub-folders), sorted by path.
    static QStringList listPictures(const QString &folder);

    void setFolder(const QString &folder) { m_folder = folder; }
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

    QString m_folder;
    QList<QUrl> m_photos;
    bool m_loading = false;
    Answer m_answer;
};

} // namespace kelo
