#pragma once
// The movie player screen the photo browser presents for a video page. The desktop has no player
// of ours: the address goes to the link opener (the system's player or browser takes it) and this
// screen stays over the browser, black with the address and "完成", until the student closes it.
// It reports the end once, with the reason, as the platform's player does.
#include "base/ViewController.h"

#include <QUrl>

namespace kelo {

class PVMoviePlayerViewController : public ViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(PVMoviePlayerController)
    QML_UNCREATABLE("made by the photo browser")
    Q_PROPERTY(QUrl contentURL READ contentURL CONSTANT)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playbackStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY playbackStateChanged)
    // The window fades this screen in and out instead of sliding it (the player's cross-dissolve).
    Q_PROPERTY(bool crossDissolveTransition READ crossDissolveTransition CONSTANT)
public:
    enum FinishReason { PlaybackEnded, PlaybackError, UserExited };
    Q_ENUM(FinishReason)

    explicit PVMoviePlayerViewController(const QUrl &url, QObject *parent = nullptr);

    QUrl contentURL() const { return m_url; }
    bool isPlaying() const { return m_playing; }
    bool isFinished() const { return m_finished; }
    QString statusText() const;
    bool crossDissolveTransition() const { return true; }
    // Hands the address on; a refusal ends playback with PlaybackError.
    void play();
    // The student's "完成".
    Q_INVOKABLE void done() { finish(UserExited); }
    // The end of the video (the external player gives no notice; kept for callers that know).
    void playbackDidEnd() { finish(PlaybackEnded); }

signals:
    // Once, like the platform's playback-did-finish notice with its reason.
    void playbackDidFinish(kelo::PVMoviePlayerViewController::FinishReason reason);
    void playbackStateChanged();

protected:
    void viewDidAppear() override;

private:
    void finish(FinishReason reason);

    QUrl m_url;
    bool m_started = false;
    bool m_playing = false;
    bool m_finished = false;
    bool m_failed = false;
};

} // namespace kelo
