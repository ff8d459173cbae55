#include "CameraPopup.h"

#include "base/QtTranslations.h"
#include "photos/ImageDecoder.h"
#include "widgets/ViewFeedback.h"

#include <QFutureWatcher>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace kelo {

namespace {
const char *const kDialogQml = "qrc:/qt/qml/Kelo/Frame/photos/CameraDialog.qml";

// The items of that name in the tree under `item` (pop-ups are items of the window's overlay, not
// QObject children of it).
void collectItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        collectItems(child, name, found);
}
} // namespace

CameraPopup::CameraPopup(Answer answer, QObject *parent)
    : PopupView(QUrl(QString::fromLatin1(kDialogQml)), parent), m_answer(std::move(answer))
{
    // Qt's file dialog speaks the app's language: its catalogs are loaded before its first texts.
    qttranslations::install();
    setDimAlpha(1.0); // a camera covers the whole screen
    connect(this, &PopupView::dismissed, this, [this] { finish(QImage()); });
}

QImage CameraPopup::imageAsTaken(const QString &path)
{
    return ImageDecoder::fromFile(path);
}

void CameraPopup::useOwnFileRows(QQuickItem *content, QQmlComponent *row)
{
    if (!content || !row || !content->window())
        return;
    // Qt's dialog is a pop-up in the window's overlay, made by its own QML: its list has this name.
    QList<QQuickItem *> lists;
    collectItems(content->window()->contentItem(), QStringLiteral("fileDialogListView"), lists);
    for (QQuickItem *list : lists) {
        QObject *dialog = list;
        while (dialog && !dialog->inherits("QQuickFileDialogImpl"))
            dialog = dialog->parent();
        if (!dialog)
            continue;
        content->setProperty("shownDialog", QVariant::fromValue(dialog));
        list->setProperty("delegate", QVariant::fromValue(row));
    }
}

void CameraPopup::fileChosen(const QUrl &fileUrl)
{
    if (m_reading || !m_answer)
        return;
    if (!fileUrl.isLocalFile()) {
        ViewFeedback::window()->makeToast(unreadableText());
        finish(QImage(), true);
        return;
    }
    // A photo of several megapixels takes a while to decode: not on the main thread.
    m_reading = true;
    const QString path = fileUrl.toLocalFile();
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_reading = false;
        const QImage shot = watcher->result();
        if (shot.isNull())
            ViewFeedback::window()->makeToast(unreadableText());
        finish(shot, shot.isNull());
    });
    watcher->setFuture(QtConcurrent::run([path] { return imageAsTaken(path); }));
}

void CameraPopup::cancelAction()
{
    // Answered on the next turn: the dialog that calls this goes with the pop-up.
    QMetaObject::invokeMethod(
        this, [this] {
            if (!m_reading)
                finish(QImage());
        },
        Qt::QueuedConnection);
}

void CameraPopup::finish(const QImage &image, bool failed)
{
    close();
    // Answered once; the pop-up goes with the answer.
    if (Answer answer = std::exchange(m_answer, {}))
        answer(image, failed);
    deleteLater();
}

} // namespace kelo
