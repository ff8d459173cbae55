#pragma once
// The start advert: an image from the image server, chosen by the screen height, over the white
// page (the bottom 120 points stay free of it) for 4.0 s; then the root frame for a student with a
// login record, the login choice for anyone else. No skip button, no taps.
#include "base/ModelViewController.h"

#include <QUrl>

namespace kelo {

class StartAdViewController : public ModelViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made from the storyboard")
    Q_PROPERTY(QUrl adImageUrl READ adImageUrl NOTIFY adImageUrlChanged)
    Q_PROPERTY(int bottomBlank READ bottomBlank CONSTANT)
public:
    static constexpr int kAdDurationMs = 4000;
    static constexpr int kBottomBlank = 120;

    explicit StartAdViewController(QObject *parent = nullptr);

    // The image server path for a screen height in points; "" for a height without an image.
    static QString adImagePathForScreenHeight(int screenHeight);

    QUrl adImageUrl() const { return m_adImageUrl; }
    int bottomBlank() const { return kBottomBlank; }

    // The step after the wait. It replaces the window's root only while this advert is still the
    // root: a screen that took the window meanwhile (a push link) stays.
    void jumpToChooseLogin();

signals:
    void adImageUrlChanged();

protected:
    void layoutSubViews() override;

private:
    QUrl m_adImageUrl;
};

} // namespace kelo
