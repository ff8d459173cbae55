#pragma once
// The first-run guide: three full-screen pages swiped sideways. Only the last page takes a tap,
// which marks the guide as finished ("isNotFirstStart") and opens the login choice.
#include "base/ModelViewController.h"

#include <QList>
#include <QUrl>

namespace kelo {

class GuideViewController : public ModelViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made from the storyboard")
    Q_PROPERTY(QList<QUrl> pageImages READ pageImages NOTIFY pagesChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int pageWidth READ pageWidth NOTIFY pagesChanged)
    Q_PROPERTY(int contentWidth READ contentWidth NOTIFY pagesChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
public:
    static constexpr int kPageCount = 3;

    explicit GuideViewController(QObject *parent = nullptr);

    // "guide2_4inch.jpg" for page 1 (from 0) of a 568-point screen; "" for a height without images.
    static QString pageImageName(int page, int screenHeight);

    // One address per page; an empty address for a page without an image.
    QList<QUrl> pageImages() const { return m_pageImages; }
    int pageCount() const { return kPageCount; }
    int pageWidth() const { return m_pageWidth; }
    // The scrolling width: the pages side by side.
    int contentWidth() const { return m_pageWidth * kPageCount; }

    // The page on screen; the view reports swipes here and follows changes made from C++.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);

    // The tap on the last page.
    Q_INVOKABLE void enterAppAction();

signals:
    void pagesChanged();
    void currentPageChanged();

protected:
    void layoutSubViews() override;

private:
    QList<QUrl> m_pageImages;
    int m_pageWidth = 0;
    int m_currentPage = 0;
};

} // namespace kelo
