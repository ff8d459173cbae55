/*
 * Builds the picker's answers (a picked picture, a failure, and the centred-square edit) and a
 * test picker that records each pick and answers only when a test calls answer() or cancel().
 */
#include "ImagePicker.h"

#include <algorithm>
#include <utility>

namespace kelo {

QImage ImagePicker::centredSquare(const QImage &image)
{
    if (image.isNull())
        return image;
    // The shorter side is the square's side: 4000 x 3000 gives a 3000 x 3000 square cut at x 500,
    // y 0.
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

ImagePicker::Result ImagePicker::picked(const QImage &original, bool allowsEditing)
{
    Result result;
    // A null picture counts as a cancel, not a failure. The edited copy is made only when editing
    // is allowed, so otherwise it stays null.
    result.cancelled = original.isNull();
    result.original = original;
    if (allowsEditing)
        result.edited = centredSquare(original);
    return result;
}

ImagePicker::Result ImagePicker::failure()
{
    Result result;
    result.cancelled = false;
    result.failed = true;
    return result;
}

bool RecordingImagePicker::isSourceTypeAvailable(SourceType source) const
{
    return source == SourceType::PhotoLibrary || cameraAvailable;
}

void RecordingImagePicker::pick(SourceType source, bool allowsEditing, QObject *context, Completion done)
{
    requests.append({source, allowsEditing});
    // A new pick replaces any request still open, and that request's completion is dropped
    // unanswered.
    m_done = std::move(done);
    m_context = context;
    m_guarded = context != nullptr;
    m_allowsEditing = allowsEditing;
}

bool RecordingImagePicker::answer(const QImage &original)
{
    return answer(picked(original, m_allowsEditing));
}

bool RecordingImagePicker::answer(const Result &result)
{
    if (!m_done)
        return false;
    // The completion is taken out before it runs, so it runs at most once, even if it starts
    // another pick.
    Completion done = std::exchange(m_done, {});
    // A pick made with a context is answered only while that context lives; a pick made without
    // one is always answered.
    if (!m_guarded || m_context)
        done(result);
    return true;
}

bool RecordingImagePicker::cancel()
{
    if (!m_done)
        return false;
    Completion done = std::exchange(m_done, {});
    if (!m_guarded || m_context)
        done(Result{});
    return true;
}

} // namespace kelo
