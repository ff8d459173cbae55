#pragma once
// The phone's image picker: a camera or the photo library as source, shown modally over the app,
// answering with the picked picture (the original and, with editing allowed, the edited one), a
// cancel, or a failure (a picture that could not be read; the picker has told the student). Our editing is a centred square crop. The desktop picker (src/frame/photos) is a grid of a
// pictures folder, and its camera, when the setting allows one, a picture-file dialog. Tests put a
// RecordingImagePicker into the app context.
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace kelo {

class ImagePicker : public QObject {
    Q_OBJECT
  public:
    enum class SourceType { PhotoLibrary, Camera };

    struct Result {
        bool cancelled = true;
        bool failed = false; // not cancelled, but no picture either
        QImage original;
        QImage edited; // null unless editing was allowed
    };
    using Completion = std::function<void(const Result &result)>;

    using QObject::QObject;

    virtual bool isSourceTypeAvailable(SourceType source) const = 0;
    // Shows the picker. `done` runs once, on the main thread, unless `context` is gone by then.
    virtual void pick(SourceType source, bool allowsEditing, QObject *context, Completion done) = 0;

    // The edit of an allowed-editing pick: the largest centred square of the picture.
    static QImage centredSquare(const QImage &image);
    // The answer for a picked picture.
    static Result picked(const QImage &original, bool allowsEditing);
    static Result failure();
};

// Remembers each request and answers only when told.
class RecordingImagePicker : public ImagePicker {
    Q_OBJECT
  public:
    using ImagePicker::ImagePicker;

    struct Request {
        SourceType source;
        bool allowsEditing;
    };

    bool isSourceTypeAvailable(SourceType source) const override;
    void pick(SourceType source, bool allowsEditing, QObject *context, Completion done) override;

    // Answers the open request (false when none is open).
    bool answer(const QImage &original);
    bool answer(const Result &result);
    bool cancel();
    bool hasOpenRequest() const { return bool(m_done); }

    QList<Request> requests;
    bool cameraAvailable = false;

  private:
    Completion m_done;
    QPointer<QObject> m_context;
    bool m_allowsEditing = false;
    bool m_guarded = false;
};

} // namespace kelo
