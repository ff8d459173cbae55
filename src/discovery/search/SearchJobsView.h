#pragma once
// A tag cloud of the search screen: a grey title over tags that wrap from line to line, packed to
// the left. The history cloud (SearchTagsHistory) has white tags with a blue border and a grey
// last tag without one ("清空记录"); the hot cloud (SearchTagsHot) blue tags with white text. The
// view works out its own height from its tags so the owner can place it as the list's header or
// footer, and reports a tap by the tag's index. SearchJobsView.qml draws it (QML: SearchJobsState);
// each tag is a JobTypeCell.
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

enum SearchTagsViewType : unsigned {
    SearchTagsHistory = 0,
    SearchTagsHot = 1,
};

class SearchJobsView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchJobsState)
    QML_UNCREATABLE("made by its screen")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int viewType READ viewType CONSTANT)
    Q_PROPERTY(QVariantList itemArr READ itemArr NOTIFY layoutChanged)
    // One entry per tag: name, x, y, width, height, background, textColor, borderWidth, borderColor.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width NOTIFY layoutChanged)
    Q_PROPERTY(qreal height READ height NOTIFY layoutChanged)
    Q_PROPERTY(qreal collectionHeight READ collectionHeight NOTIFY layoutChanged)
public:
    static constexpr qreal kTitleHeight = 30;
    static constexpr qreal kTagHeight = 35;
    static constexpr qreal kSideInset = 10;
    static QColor blue() { return QColor(0, 186, 255); }

    // `width`: the owner's width (the screen's); the tags take it less 20.
    SearchJobsView(SearchTagsViewType type, qreal width, QObject *parent = nullptr);

    void setTitle(const QString &title);
    // Stores the tags ({name, ...} maps), works out the heights and lays the tags out.
    void setItemArr(const QVariantList &items);
    void setWidth(qreal width);
    // The tap callback, called with the tag's index in itemArr.
    void getSearchJobsViewSelectedResult(std::function<void(int index)> result);
    Q_INVOKABLE void didSelectItemAtIndex(int index);

    // A tag's width: its text on one line in the 14-point font, plus 20.
    static qreal getCollectionItemWidthWith(const QString &text);
    // The estimate of the tag list's height for tags of these widths in a list that wide: 35 for
    // the first line and 45 more for each new one (a line is new once x reaches the width).
    static qreal collectionHeightFor(const QList<qreal> &tagWidths, qreal listWidth);

    QString title() const { return m_title; }
    int viewType() const { return int(m_viewType); }
    QVariantList itemArr() const { return m_itemArr; }
    QVariantList tags() const { return m_tags; }
    qreal width() const { return m_width; }
    qreal listWidth() const { return m_width - 2 * kSideInset; }
    qreal collectionHeight() const { return m_collectionHeight; }
    // The tag list's height + the title's 30 + 20.
    qreal height() const { return m_collectionHeight + kTitleHeight + 20; }

signals:
    void titleChanged();
    void layoutChanged();

private:
    void relayout();

    SearchTagsViewType m_viewType;
    qreal m_width;
    QString m_title;
    QVariantList m_itemArr;
    QVariantList m_tags;
    qreal m_collectionHeight = kTagHeight;
    std::function<void(int)> m_result;
};

} // namespace kelo
