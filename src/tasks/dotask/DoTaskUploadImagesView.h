#pragma once
// The photo grid of the photo submission: three 80-point tiles a row with four equal gaps, 100
// points a row. Editable: the photos to submit (UploadPhotoEntry) with a delete button each and
// the add tile last; read-only: the submitted screenshots. DoTaskUploadImagesView.qml draws it.
#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

enum DoTaskUploadViewType : unsigned { DoTaskUploadViewTypeEditable = 0, DoTaskUploadViewTypeViewOnly = 1 };

// One photo to submit: its library address (empty for a camera shot) and its image (none for an
// album pick until its lookup answers). `id` tells entries apart whatever their position.
struct UploadPhotoEntry {
    QUrl url;
    QImage image;
    quint64 id = 0;
    QString imageSource; // the image for QML (image://pvphoto/…)
};

class DoTaskUploadImagesView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DoTaskUploadImagesModel)
    QML_UNCREATABLE("made by the screen")
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY reloaded)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double itemSpacing READ itemSpacing CONSTANT)
    Q_PROPERTY(bool editable READ isEditable CONSTANT)
public:
    DoTaskUploadImagesView(double width, DoTaskUploadViewType type, QObject *parent = nullptr);
    ~DoTaskUploadImagesView() override;

    DoTaskUploadViewType viewType() const { return m_type; }
    bool isEditable() const { return m_type == DoTaskUploadViewTypeEditable; }

    // --- editable entries
    const QList<UploadPhotoEntry> &entries() const { return m_entries; }
    void setImagesArr(const QList<UploadPhotoEntry> &entries);
    // Adds an entry and gives its id.
    quint64 appendEntry(const QUrl &url, const QImage &image = QImage());
    // Sets the image of the entry with that id, if it is still in the grid; false otherwise.
    bool setImageForEntry(quint64 id, const QImage &image);
    bool isContainUrl(const QUrl &url) const;
    // Removes the first entry of that address; no resize, no reload.
    void deleteUrlWithUrl(const QUrl &url);
    // The delete button of the tile `tag`.
    Q_INVOKABLE void deleteCellAction(int tag);

    // --- read-only screenshots
    const QList<QUrl> &screenshots() const { return m_shots; }
    void setScreenshots(const QList<QUrl> &urls);

    int count() const { return isEditable() ? int(m_entries.size()) : int(m_shots.size()); }
    int tileCount() const { return isEditable() ? count() + 1 : count(); }
    void reloadData();
    void resetViewHeight();
    double height() const { return m_height; }
    double width() const { return m_width; }
    double itemSpacing() const { return (m_width - 240) / 4; }
    QVariantList tiles() const;

    Q_INVOKABLE void tileTapped(int index);
    void setSelectedImageView(std::function<void(int)> block) { m_tileTap = std::move(block); }
    void setReloadSuperView(std::function<void()> block) { m_resize = std::move(block); }

signals:
    void reloaded();
    void heightChanged();

private:
    double m_width;
    DoTaskUploadViewType m_type;
    QList<UploadPhotoEntry> m_entries;
    QList<QUrl> m_shots;
    double m_height = 100;
    quint64 m_nextId = 1;
    std::function<void(int)> m_tileTap;
    std::function<void()> m_resize;
};

} // namespace kelo
