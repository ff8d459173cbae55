/*
 * A black, full-screen screen that hands the video URL to the platform's link opener when it
 * appears. It reports the outcome through its status text and a finish signal.
 */
#include "PVMoviePlayerViewController.h"

#include "base/PlatformServices.h"
#include "base/Storyboard.h"

namespace kelo {

PVMoviePlayerViewController::PVMoviePlayerViewController(const QUrl &url, QObject *parent)
    : ViewController(parent), m_url(url)
{
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Tasks"), QStringLiteral("PVMoviePlayerViewController")));
    setBackgroundColor(QColor(0, 0, 0));
    setNavigationBarHidden(true);
    setPrefersStatusBarHidden(true);
}

QString PVMoviePlayerViewController::statusText() const
{
    if (m_failed)
        return QStringLiteral("视频无法播放");
    if (m_playing)
        return QStringLiteral("视频已在播放器中打开");
    return QStringLiteral("正在打开视频...");
}

void PVMoviePlayerViewController::viewDidAppear()
{
    play();
}

void PVMoviePlayerViewController::play()
{
    // Playback starts at most once, and never after the screen has finished. A URL without a
    // scheme, or one the opener refuses, marks the screen failed and finishes it with
    // PlaybackError.
    if (m_started || m_finished)
        return;
    m_started = true;
    if (m_url.isValid() && !m_url.scheme().isEmpty() && services::linkOpener()->openUrl(m_url)) {
        m_playing = true;
        emit playbackStateChanged();
        return;
    }
    m_failed = true;
    emit playbackStateChanged();
    finish(PlaybackError);
}

void PVMoviePlayerViewController::finish(FinishReason reason)
{
    // This guard means playbackDidFinish is emitted at most once.
    if (m_finished)
        return;
    m_finished = true;
    m_playing = false;
    emit playbackStateChanged();
    emit playbackDidFinish(reason);
}

} // namespace kelo
